#pragma once
// The ten achievements of the game being played, each 0 (open), 1 (just reached, not yet
// celebrated on the map) or 2 (reached). Saved inside the saved game.
#include <array>
#include <map>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace core {

class AchievementMgr {
public:
    static constexpr const char* Diver = "diver";
    static constexpr const char* Naturalist = "naturalist";
    static constexpr const char* Environmentalist = "environmentalist";
    static constexpr const char* Detective = "detective";
    static constexpr const char* Intuitive = "intuitive";
    static constexpr const char* Independent = "independent";
    static constexpr const char* Professional = "professional";
    static constexpr const char* Dashing = "dashing";
    static constexpr const char* Watchful = "watchful";
    static constexpr const char* Winner = "winner";

    static constexpr float ProfessionalTime = 300.0f;
    static constexpr float DashingTime = 300.0f;

    // Fixed order: also the order of the saved elements and of the map's markers.
    static constexpr std::array<const char*, 10> Achievements = {Diver,     Naturalist,  Environmentalist, Detective,
                                                                 Intuitive, Independent, Professional,     Dashing,
                                                                 Watchful,  Winner};

    AchievementMgr();

    // Raises the state to 1 (justReached) or 2; never lowers it; unknown names do nothing.
    void reach(std::string_view name, bool justReached);
    bool isJustReached(std::string_view name) const;
    bool isReached(std::string_view name) const;
    int state(std::string_view name) const;
    void clear();

    // Appends one "achievement" element per name to an element the caller opened.
    void saveToXml(pugi::xml_node& parent) const;
    void loadFromXml(const pugi::xml_node& node);

    const std::map<std::string, int, std::less<>>& Reached() const { return mReached; }

private:
    std::map<std::string, int, std::less<>> mReached;
};

} // namespace core
