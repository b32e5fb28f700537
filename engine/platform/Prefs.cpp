/*
 * Forwards preference reads and writes to one store pointer that the whole process shares, held
 * but not owned here. Use sets the pointer and every call looks it up afresh, so a change of store
 * takes effect at the next call. Reads test the pointer themselves and stay quiet without a store,
 * while writes go through Writable, which logs the first one dropped.
 */
#include "engine/platform/Prefs.h"

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"

namespace engine {
namespace {

struct PrefsState {
    PreferenceStore* store = nullptr;
    bool reportedMissing = false;
};

// Built on the first call, so a preference used during another file's static initialisation still
// finds it ready.
PrefsState& State() {
    static PrefsState state;
    return state;
}

// The store to write to, or none after reporting (once) that the write is dropped.
PreferenceStore* Writable(std::string_view key) {
    PrefsState& state = State();
    if (!state.store && !state.reportedMissing) {
        state.reportedMissing = true;
        Log::Error("Prefs: no preference store is in use; '" + std::string(key) +
                   "' and later settings are not saved");
    }
    return state.store;
}

}  // namespace

void Prefs::Use(PreferenceStore* store) {
    State().store = store;
    // Null leaves the flag alone: while a store was in use it was already false, so the next write
    // reports again.
    if (store) State().reportedMissing = false;
}

PreferenceStore* Prefs::Current() {
    return State().store;
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    PreferenceStore* store = Current();
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    PreferenceStore* store = Current();
    return store ? store->GetFloat(key, defaultValue) : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    PreferenceStore* store = Current();
    return store ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

bool Prefs::HasKey(std::string_view key) {
    PreferenceStore* store = Current();
    return store && store->HasKey(key);
}

void Prefs::SetInt(std::string_view key, std::int32_t value) {
    if (PreferenceStore* store = Writable(key)) store->SetInt(key, value);
}

void Prefs::SetFloat(std::string_view key, float value) {
    if (PreferenceStore* store = Writable(key)) store->SetFloat(key, value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    if (PreferenceStore* store = Writable(key)) store->SetString(key, value);
}

}  // namespace engine
