#pragma once
// An advertising implementation behind the advertising facade.
namespace services {

class AdInterface {
public:
    virtual ~AdInterface() = default;
    virtual void init() = 0;
    virtual void checkCache() = 0;
    virtual void showInterstitial() = 0;
    virtual void showRewarded() = 0;
};

} // namespace services
