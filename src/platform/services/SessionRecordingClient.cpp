/*
 * Records a session as JSON lines in a spool, once a well-formed project key has been given.
 * StartWithKey decides whether the client is on; StartRecording and the LogEvent overloads write
 * nothing until it has succeeded. Each record is built by LineHead, may gain properties, and ends
 * in WriteLine, which adds the time and appends it. Logs and records carry the key only in its
 * masked form.
 */
#include "platform/services/SessionRecordingClient.h"

#include "platform/log/Log.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdlib>
#include <fstream>

namespace Engine {
namespace {

// Invalid UTF-8 in a name or a value is replaced rather than stopping play.
void DumpInto(const nlohmann::ordered_json& line, std::string& out) {
    out = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Everything before the properties.
nlohmann::ordered_json LineHead(std::string_view type, std::string_view name, const std::string& maskedKey) {
    nlohmann::ordered_json line;
    line["type"] = type;
    // The masked key appears only in the start record, so later lines must be matched to it by
    // their position in the file.
    if (type == "start") line["project_key"] = maskedKey;
    if (!name.empty()) line["event"] = name;
    return line;
}

void WriteLine(nlohmann::ordered_json& line, std::string& buffer, JsonLineSpool& spool) {
    line["time"] = JsonLineSpool::WallClockMilliseconds();
    DumpInto(line, buffer);
    spool.Append(buffer);
}

std::string Trim(std::string text) {
    // Taking unsigned char matters: isspace is undefined for negative values, which bytes of
    // non-ASCII text can be where char is signed.
    auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && space(text.back())) text.pop_back();
    size_t start = 0;
    while (start < text.size() && space(text[start])) ++start;
    return text.substr(start);
}

} // namespace

SessionRecordingClient::SessionRecordingClient(const std::filesystem::path& analyticsFolder)
    : _spool(analyticsFolder / kSpoolName) {}

// The first source that has a value wins: the environment variable, then the first line of the key
// file, then the development key. Trimming also removes the carriage return of a file with Windows
// line ends.
std::string SessionRecordingClient::ProjectKeySetting(const std::filesystem::path& dataDir) {
    if (const char* fromEnv = std::getenv(kKeyVariable); fromEnv != nullptr && fromEnv[0] != '\0')
        return Trim(fromEnv);
    std::ifstream file(dataDir / kKeyFileName);
    std::string line;
    if (file && std::getline(file, line) && !Trim(line).empty()) return Trim(line);
    return std::string(kDevelopmentKey);
}

// Checks form only: the exact length, and hexadecimal digits in either case.
bool SessionRecordingClient::IsValidProjectKey(std::string_view key) {
    if (key.size() != kKeyLength) return false;
    for (char c : key)
        if (std::isxdigit(static_cast<unsigned char>(c)) == 0) return false;
    return true;
}

std::string SessionRecordingClient::MaskKey(std::string_view key) {
    // Short keys are starred completely, since eight visible characters would be more than half of
    // them. A key of 40 shows its first and last 4 around 32 stars.
    if (key.size() < 16) return std::string(key.size(), '*');
    return std::string(key.substr(0, 4)) + std::string(key.size() - 8, '*') +
           std::string(key.substr(key.size() - 4));
}

bool SessionRecordingClient::StartWithKey(std::string_view projectKey) {
    // Masked before the check, because the error message for a bad key quotes it too.
    _maskedKey = MaskKey(projectKey);
    if (!IsValidProjectKey(projectKey)) {
        Logger::Error("Session recording: the project key " + _maskedKey + " (" +
                      std::to_string(projectKey.size()) +
                      " characters) is not 40 hexadecimal digits; session recording is off");
        // A bad key also switches off a client that an earlier call had started.
        _started = false;
        return false;
    }
    _started = true;
    Logger::Info("Session recording started with project key " + _maskedKey);
    Write("start", {}, nullptr);
    return true;
}

void SessionRecordingClient::StartRecording() {
    if (!_started) return;
    _recording = true;
    Write("start_recording", {}, nullptr);
}

void SessionRecordingClient::LogEvent(std::string_view name) {
    if (_started) Write("event", name, nullptr);
}

void SessionRecordingClient::LogEvent(std::string_view name, std::string_view propertiesJson) {
    if (!_started) return;
    Write("event", name, &propertiesJson);
}

void SessionRecordingClient::LogEvent(std::string_view name,
                                      const std::vector<std::pair<std::string, std::string>>& properties) {
    if (!_started) return;
    nlohmann::ordered_json line = LineHead("event", name, _maskedKey);
    // The reference points into the record and holds only while no member is added to it, as that
    // can move the stored members. WriteLine adds the time after its last use.
    nlohmann::ordered_json& object = line["properties"] = nlohmann::ordered_json::object();
    // A repeated key keeps its first place and takes the last value.
    for (const auto& [key, value] : properties) object[key] = value;
    WriteLine(line, _line, _spool);
}

void SessionRecordingClient::Write(std::string_view type, std::string_view name,
                                   const std::string_view* propertiesJson) {
    nlohmann::ordered_json line = LineHead(type, name, _maskedKey);
    // Null means no properties member at all, which differs from an empty text: that is not valid
    // JSON and is kept as an empty string.
    if (propertiesJson != nullptr) {
        // Kept as the JSON value it is; text that is not JSON is kept as text.
        nlohmann::ordered_json parsed =
            nlohmann::ordered_json::parse(propertiesJson->begin(), propertiesJson->end(), nullptr, false);
        // With exceptions off, a failed parse yields a discarded value. So {"n":1} is stored as an
        // object and 3 as a number, while abc becomes the string "abc".
        if (parsed.is_discarded())
            line["properties"] = std::string(*propertiesJson);
        else
            line["properties"] = std::move(parsed);
    }
    WriteLine(line, _line, _spool);
}

} // namespace Engine
