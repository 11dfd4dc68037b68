#pragma once
// What differs between builds of the game: its name and portal in the promotion feed, the
// feed's name, the languages with the default one, and a few build switches (the start scene,
// the phone build, the test-mode profile name, the promotion server and the privacy-policy
// page). Read from the content folder's "buildsettings.xml", else the text resource
// "buildsettings"; whatever the document leaves out keeps its default.
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace core {

class BuildSettings {
public:
    std::string GameName = "Mahjong";
    std::string Promo = "promo2";
    std::string Portal = "kwr";
    std::string DefaultLanguage = "en";
    std::vector<std::string> Languages = {"en"};

    // Root attributes "startscene", "mobile", "testprofile", "promoserver", "privacy".
    std::string StartScene = "init";
    bool MobileBuild = true;
    std::string TestProfileName = "ZEBRAPLUMBUS";
    std::string PromoServer;      // base address; "" = no promotion feed
    std::string PrivacyPolicyUrl; // "" = no privacy-policy page

    // The feed address: server + "/" + Promo + ".xml"; "" without a server.
    std::string PromoUrl() const;

    bool load();
    bool loadFromXmlData(std::string_view text, std::string_view source = "buildsettings");
    void loadFromXml(const pugi::xml_node& node);
    bool hasLanguage(std::string_view languageName) const;
};

} // namespace core
