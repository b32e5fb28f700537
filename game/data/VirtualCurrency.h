#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

// The game knows one currency; the argument leaves room for more.
enum class CurrencyType { Coin = 0 };

// The coin wallet. The balance lives in the preference store only ("Coin"): every read goes
// there, every change is one read and one write followed by onValueChange. The operations
// work on the store whether or not a wallet is in the scene; the event belongs to the live
// wallet and is raised only when there is one.
class VirtualCurrency : public engine::Component {
public:
    struct Event {
        engine::Event<CurrencyType, std::int32_t> onValueChange;
    };

    static inline engine::Ref<VirtualCurrency> instance;

    Event events;
    Event& Events() { return events; }

    // The balance for Coin; -1 for any other currency.
    static std::int32_t GetCurrency(CurrencyType currencyType);
    // Amounts may be negative; the balance may go below zero (callers check what they spend).
    // A sum beyond the 32-bit range stops at its limit instead of wrapping round.
    static void AddCurrency(CurrencyType currencyType, std::int32_t amountToAdd);
    static void SpendCurrency(CurrencyType currencyType, std::int32_t amountToSpend);

    // The first wallet stays for the whole process; a later copy removes its own object.
    void Awake() override;
    // Grants the configured starting coins once per install.
    void Start() override;

private:
    static void Change(CurrencyType currencyType, std::int64_t delta);
};
