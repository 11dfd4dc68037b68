/*
 * Checks which handlers a Multicast runs, and in what order, when handlers add and remove others
 * during a call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Multicast.h"

using engine::Multicast;

TEST(Multicast, RunsHandlersInOrderAndHonoursRemoval) {
    Multicast<int> m;
    std::vector<std::string> calls;
    Multicast<int>::Token second = 0;
    m.add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    second = m.add([&](int v) {
        calls.push_back("b" + std::to_string(v));
        m.add([&](int w) { calls.push_back("late" + std::to_string(w)); }); // from the next call on
    });
    m.add([&](int v) {
        calls.push_back("c" + std::to_string(v));
        m.remove(second);
    });
    m(1);
    m(2);
    // "b" runs once: during m(1) it adds "late", which waits for m(2), and "c" then removes "b"
    // before the second call.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2", "late2"}));
    EXPECT_FALSE(m.remove(second));
    EXPECT_EQ(m.add(nullptr), 0u);
}
