#pragma once
// A callback with several handlers, run in the order they were added. A handler added while
// the callback runs waits for the next call; one removed while it runs is not called.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Multicast {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t; // 0 is never handed out

    Token add(Handler handler) {
        if (!handler) return 0;
        auto e = std::make_shared<Entry>();
        e->token = ++mNext;
        e->handler = std::move(handler);
        mEntries.push_back(std::move(e));
        return mEntries.back()->token;
    }

    bool remove(Token token) {
        for (auto it = mEntries.begin(); it != mEntries.end(); ++it) {
            if ((*it)->token == token) {
                (*it)->removed = true;
                mEntries.erase(it);
                return true;
            }
        }
        return false;
    }

    void clear() {
        for (auto& e : mEntries) e->removed = true;
        mEntries.clear();
    }

    bool empty() const { return mEntries.empty(); }
    size_t size() const { return mEntries.size(); }

    void operator()(Args... args) const {
        const auto snapshot = mEntries; // handlers may add or remove handlers
        for (const auto& e : snapshot) {
            if (!e->removed) e->handler(args...);
        }
    }

private:
    struct Entry {
        Token token = 0;
        Handler handler;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> mEntries;
    Token mNext = 0;
};

} // namespace engine
