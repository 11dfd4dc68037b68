/*
 * Keeps typed values in a map and mirrors them to an XML file. Setters and deletions change only
 * the map and raise mChanged; saveIfChanged turns that flag into a save, and a failed save raises
 * it again. The element name, int, float or string, carries the type through the file, so parse
 * and save must agree on the names. With an empty path nothing is read or written.
 */
#include "engine/core/KeyValueStore.h"

#include <filesystem>

#include "common/DataFile.h"
#include "common/FileWriter.h"
#include "common/Log.h"
#include "common/Xml.h"

namespace engine {

KeyValueStore::KeyValueStore(std::string filePath) : mPath(std::move(filePath)) {}

void KeyValueStore::load() {
    mValues.clear();
    // Cleared before the early returns, so a load that finds nothing does not cause a save.
    mChanged = false;
    if (mPath.empty()) return;
    // A queued text is newer than the file; reading the disk here would bring back the old values.
    if (auto text = common::FileWriter::shared().pending(mPath)) { // saved, on its way to the disk
        parse(*text);
        return;
    }
    const auto file = common::DataFile::read(mPath, MAX_FILE_BYTES);
    switch (file.status) {
    case common::DataFile::Status::Ok: break;
    // Not logged: a store that has never been saved has no file yet.
    case common::DataFile::Status::Missing: return;
    case common::DataFile::Status::NotRegular:
        common::logf("KeyValueStore: %s is not a regular file; read as empty", mPath.c_str());
        return;
    case common::DataFile::Status::TooLarge:
        common::logf("KeyValueStore: %s is larger than %ju bytes; read as empty", mPath.c_str(), MAX_FILE_BYTES);
        return;
    case common::DataFile::Status::Unreadable:
        common::logf("KeyValueStore: cannot read %s: %s; read as empty", mPath.c_str(), file.error.c_str());
        return;
    }
    parse(file.text);
}

void KeyValueStore::parse(const std::string& text) {
    pugi::xml_document doc;
    // load has already emptied the map, so a text that does not parse leaves an empty store.
    if (!common::xml::parse(doc, text, mPath)) return;
    // Without a prefs root pugixml gives a null node with no children, and the loop does nothing.
    // If a key occurs twice, the later valid entry wins.
    for (const pugi::xml_node& n : doc.child("prefs").children()) {
        const std::string key = n.attribute("key").as_string();
        const char* value = n.attribute("value").as_string();
        if (key.empty()) continue;
        const std::string_view kind = n.name();
        if (kind == "int") {
            // A number that does not convert is skipped, so the key stays absent and getInt
            // answers its fallback.
            if (auto v = common::xml::toInt(value)) mValues[key] = *v;
        } else if (kind == "float") {
            if (auto v = common::xml::toFloat(value)) mValues[key] = *v;
        } else if (kind == "string") {
            mValues[key] = std::string(value);
        }
    }
}

// Writes the whole map each time, not just the changed keys. For example, setInt("level", 3)
// becomes an int element with key "level" and value "3", which parse reads back as an int.
bool KeyValueStore::save() {
    mChanged = false;
    // A store kept in memory counts as saved, so callers see no failure.
    if (mPath.empty()) return true;
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("prefs");
    common::xml::setAttr(root, "version", int64_t(1));
    for (const auto& [key, value] : mValues) {
        pugi::xml_node n;
        // get_if answers null unless the variant holds that type, so exactly one branch runs for
        // each value.
        if (const int* i = std::get_if<int>(&value)) {
            n = root.append_child("int");
            common::xml::setAttr(n, "key", key);
            common::xml::setAttr(n, "value", int64_t(*i));
        } else if (const float* f = std::get_if<float>(&value)) {
            n = root.append_child("float");
            common::xml::setAttr(n, "key", key);
            common::xml::setAttrFloat(n, "value", *f);
        } else {
            n = root.append_child("string");
            common::xml::setAttr(n, "key", key);
            common::xml::setAttr(n, "value", std::get<std::string>(value));
        }
    }
    std::error_code ec;
    // The error_code overload reports a failure through ec instead of throwing a filesystem error
    // out of the frame.
    std::filesystem::create_directories(std::filesystem::path(mPath).parent_path(), ec);
    std::string error;
    common::FileWriter& writer = common::FileWriter::shared();
    // Queued, a failure is the writer's to log; written at once, it is logged here, once for a
    // run of failures.
    const std::string failureLine = writer.started() ? "KeyValueStore: cannot save " + mPath : std::string();
    if (!writer.write(mPath, common::xml::toText(doc), failureLine, &error)) {
        // Tried again at the end of every frame; a full disk is told once, not sixty times a second.
        if (!mSaveFailing) common::logf("KeyValueStore: cannot save %s: %s", mPath.c_str(), error.c_str());
        // Mutes the log line above until a save succeeds and clears the flag.
        mSaveFailing = true;
        mChanged = true;
        return false;
    }
    mSaveFailing = false;
    return true;
}

void KeyValueStore::saveIfChanged() {
    if (mChanged) save();
}

// A missing key and a value of another type both give the fallback: after setFloat("volume",
// 0.5f), getInt("volume", 7) answers 7. The map's transparent std::less<> lets find take the
// string_view without building a string.
int KeyValueStore::getInt(std::string_view key, int fallback) const {
    const auto it = mValues.find(key);
    if (it == mValues.end()) return fallback;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float KeyValueStore::getFloat(std::string_view key, float fallback) const {
    const auto it = mValues.find(key);
    if (it == mValues.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string KeyValueStore::getString(std::string_view key, std::string_view fallback) const {
    const auto it = mValues.find(key);
    if (it == mValues.end()) return std::string(fallback);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(fallback);
}

// Replaces the old value together with its type, so an int may take the place of a string. Storing
// an equal value also marks the store as changed.
void KeyValueStore::setInt(std::string_view key, int value) {
    mValues.insert_or_assign(std::string(key), value);
    mChanged = true;
}

void KeyValueStore::setFloat(std::string_view key, float value) {
    mValues.insert_or_assign(std::string(key), value);
    mChanged = true;
}

void KeyValueStore::setString(std::string_view key, std::string_view value) {
    mValues.insert_or_assign(std::string(key), std::string(value));
    mChanged = true;
}

bool KeyValueStore::hasKey(std::string_view key) const { return mValues.find(key) != mValues.end(); }

void KeyValueStore::deleteKey(std::string_view key) {
    // Deleting an absent key leaves mChanged alone and so causes no write.
    if (auto it = mValues.find(key); it != mValues.end()) {
        mValues.erase(it);
        mChanged = true;
    }
}

void KeyValueStore::deleteAll() {
    if (mValues.empty()) return;
    mValues.clear();
    mChanged = true;
}

} // namespace engine
