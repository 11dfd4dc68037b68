#pragma once
// The advertising facade: one implementation (NoAdImpl in this game) for the whole run,
// created by the first scene or the consent screen. Before init, Impl().Ad() is an
// implementation that does nothing and reports that once, so a scene started on its own works.
#include <memory>

#include "game/services/AdInterface.h"
#include "game/services/PlayContext.h"

namespace services {

class Advertisement {
public:
    // The first call remembers the root and creates the instance with a NoAdImpl for it; later
    // calls do nothing.
    static void init(const PlayContext* gameScript);
    static Advertisement& Impl();
    static bool isInitialized();
    // The root given to the first init; null before.
    static const PlayContext* GameScript();

    AdInterface& Ad() { return *mAdInterface; }

    static void resetForTesting();

    explicit Advertisement(std::unique_ptr<AdInterface> ad);

private:
    std::unique_ptr<AdInterface> mAdInterface;
};

} // namespace services
