#pragma once

// The kinds of advert the network serves.
enum class AdFormat { Interstitial, Rewarded, AppOpen, Native, Banner };
