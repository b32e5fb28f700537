#pragma once

// Registers the gameplay operations that level files bind to events (a trigger zone's
// onTriggerEnter completing a sub-objective, putting the bike on a route ...). The scenes
// call it once before they build content; calling it again changes nothing. The names
// are listed in this folder's README.md.
void RegisterGameplayBindings();
