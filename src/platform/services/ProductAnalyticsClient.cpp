/*
 * Turns calls into JSON records and appends each to the spool as one line. Initialize opens the
 * gate for both Track overloads, which do nothing before it. Members are written in the order they
 * are set, because ordered_json keeps insertion order.
 */
#include "platform/services/ProductAnalyticsClient.h"

#include <nlohmann/json.hpp>

namespace Engine {
namespace {

// Invalid UTF-8 in a name or a value is replaced rather than stopping play.
void DumpInto(const nlohmann::ordered_json& line, std::string& out) {
    // An indent of -1 puts the whole record on one line, and line breaks inside strings are
    // escaped, so a record cannot span lines.
    out = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

ProductAnalyticsClient::ProductAnalyticsClient(const std::filesystem::path& analyticsFolder)
    : _spool(analyticsFolder / kSpoolName) {}

void ProductAnalyticsClient::Initialize() {
    // Stays set even if the spool drops the line below.
    _initialized = true;
    nlohmann::ordered_json line;
    line["type"] = "initialize";
    line["time"] = JsonLineSpool::WallClockMilliseconds();
    DumpInto(line, _line);
    _spool.Append(_line);
}

void ProductAnalyticsClient::Track(std::string_view name) {
    if (!_initialized) return;
    nlohmann::ordered_json line;
    line["type"] = "track";
    line["event"] = name;
    // Set explicitly so that an event without properties carries {} rather than lacking the
    // member.
    line["properties"] = nlohmann::ordered_json::object();
    line["time"] = JsonLineSpool::WallClockMilliseconds();
    DumpInto(line, _line);
    _spool.Append(_line);
}

void ProductAnalyticsClient::Track(std::string_view name, std::string_view propertyKey,
                                   std::string_view propertyValue) {
    if (!_initialized) return;
    nlohmann::ordered_json line;
    line["type"] = "track";
    line["event"] = name;
    // Indexing the new null member by a key turns it into an object; key "n" with value "3" gives
    // {"n":"3"}, the value staying a string.
    line["properties"][std::string(propertyKey)] = propertyValue;
    line["time"] = JsonLineSpool::WallClockMilliseconds();
    DumpInto(line, _line);
    _spool.Append(_line);
}

} // namespace Engine
