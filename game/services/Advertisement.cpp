#include "game/services/Advertisement.h"

#include "common/Log.h"
#include "game/services/NoAdImpl.h"

namespace services {
namespace {

// Stands in before init: does nothing and says so once.
class UninitializedAd : public AdInterface {
public:
    void init() override { warn(); }
    void checkCache() override { warn(); }
    void showInterstitial() override { warn(); }
    void showRewarded() override { warn(); }
    bool warned = false;

private:
    void warn() {
        if (warned) return;
        warned = true;
        common::Log::line("Advertisement not initialised: calls are ignored");
    }
};

struct State {
    std::unique_ptr<Advertisement> instance;
    const PlayContext* root = nullptr;
    UninitializedAd* placeholderAd = nullptr;
    std::unique_ptr<Advertisement> placeholder;

    State() {
        auto ad = std::make_unique<UninitializedAd>();
        // The raw pointer is taken before the move, because ownership then passes to the
        // placeholder facade; resetForTesting needs it to re-arm the warning.
        placeholderAd = ad.get();
        placeholder = std::make_unique<Advertisement>(std::move(ad));
    }
};

State& state() {
    static State s;
    return s;
}

} // namespace

Advertisement::Advertisement(std::unique_ptr<AdInterface> ad) : mAdInterface(std::move(ad)) {}

void Advertisement::init(const PlayContext* gameScript) {
    State& s = state();
    if (s.instance) return;
    s.root = gameScript;
    s.instance = std::make_unique<Advertisement>(std::make_unique<NoAdImpl>(gameScript));
    // The instance is stored first, so code reached from this init already gets it from Impl.
    s.instance->Ad().init();
}

// A reference taken before init stays on the placeholder, so ask again on each use.
Advertisement& Advertisement::Impl() {
    State& s = state();
    return s.instance ? *s.instance : *s.placeholder;
}

bool Advertisement::isInitialized() { return state().instance != nullptr; }

const PlayContext* Advertisement::GameScript() { return state().root; }

void Advertisement::resetForTesting() {
    State& s = state();
    s.instance.reset();
    s.root = nullptr;
    s.placeholderAd->warned = false;
}

} // namespace services
