#pragma once

// The click every menu button plays before it acts; silent when there is no sound manager.
void PlayButtonClick();
