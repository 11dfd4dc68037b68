/*
 * Fills the build settings from an XML text and answers questions about them. load() picks the
 * text, loadFromXmlData() parses it and checks the root, and loadFromXml() copies the values. A
 * field is assigned only when its attribute is present, so the class's initial values act as
 * defaults. Language names are stored as written but compared in normalized form.
 */
#include "game/core/BuildSettings.h"

#include <strings.h>

#include "common/Log.h"
#include "common/TextResources.h"
#include "common/Xml.h"
#include "game/core/FileSystem.h"
#include "game/core/LocaleText.h"

namespace core {

std::string BuildSettings::PromoUrl() const {
    if (PromoServer.empty()) return {};
    // The server may be given with or without its closing slash: "base" and "base/" both give
    // "base/promo2.xml" with the default Promo. back() needs the check for an empty server above.
    const bool slash = PromoServer.back() == '/';
    return PromoServer + (slash ? "" : "/") + Promo + ".xml";
}

bool BuildSettings::load() {
    std::string text = FileSystem::Impl().load(true, "buildsettings.xml");
    // A content file that has text decides alone: when it does not parse, the answer is false and
    // the text resource is not tried.
    if (!text.empty()) return loadFromXmlData(text, "buildsettings.xml");
    if (auto res = common::TextResources::load("buildsettings"); res && !res->empty())
        return loadFromXmlData(*res, "buildsettings");
    return false;
}

bool BuildSettings::loadFromXmlData(std::string_view text, std::string_view source) {
    pugi::xml_document doc;
    if (!common::xml::parse(doc, text, source)) return false; // keeps the defaults; parse logged
    const pugi::xml_node root = doc.child("settings");
    if (!root) {
        common::logf("%.*s: no root element \"settings\"; build defaults kept", static_cast<int>(source.size()),
                     source.data());
        return false;
    }
    loadFromXml(root);
    return true;
}

void BuildSettings::loadFromXml(const pugi::xml_node& node) {
    if (const auto a = node.attribute("game")) GameName = a.value();
    if (const auto a = node.attribute("promo")) Promo = a.value();
    if (const auto a = node.attribute("startscene")) StartScene = a.value();
    if (const auto a = node.attribute("mobile")) {
        const char* v = a.value();
        if (strcasecmp(v, "true") == 0 || std::string_view(v) == "1")
            MobileBuild = true;
        else if (strcasecmp(v, "false") == 0 || std::string_view(v) == "0")
            MobileBuild = false;
        else
            common::logf("buildsettings: \"mobile\" is \"%s\", not true or false; kept", v);
    }
    if (const auto a = node.attribute("testprofile")) TestProfileName = a.value();
    if (const auto a = node.attribute("promoserver")) PromoServer = a.value();
    if (const auto a = node.attribute("privacy")) PrivacyPolicyUrl = a.value();

    if (const pugi::xml_node portal = node.child("portal"))
        if (const auto a = portal.attribute("name")) Portal = a.value();

    if (const pugi::xml_node languages = node.child("languages")) {
        if (const auto a = languages.attribute("default")) DefaultLanguage = a.value();
        const std::string def = LocaleText::normalized(DefaultLanguage);
        // The list is replaced, not extended, and the default comes first. With default "en" and
        // entries "en" and "fr" the result is "en", "fr", because the loop skips the entry equal
        // to the default.
        Languages = {DefaultLanguage};
        for (const pugi::xml_node lang : languages.children("language")) {
            const auto a = lang.attribute("name");
            if (!a || LocaleText::normalized(a.value()) == def) continue;
            Languages.emplace_back(a.value());
        }
    }
}

bool BuildSettings::hasLanguage(std::string_view languageName) const {
    const std::string wanted = LocaleText::normalized(languageName);
    for (const std::string& l : Languages)
        if (LocaleText::normalized(l) == wanted) return true;
    return false;
}

} // namespace core
