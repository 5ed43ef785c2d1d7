/*
 * Splits what it records in two: starts and stops go as text into a journal that several back-ends
 * can share, events into the back-end's own list in order of arrival. After Throw(), either form
 * of LogEvent throws before it records, so a failed event leaves no trace.
 */
#pragma once
// An analytics back-end that records what reaches it, for the tests of its senders.
#include "analytics/BaseAnalyticManager.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace GameTest {

struct Sent {
    std::string name;
    std::optional<Game::Managers::Analytic::EventArgs> args; // nullopt: sent without pairs
    // Name and pairs both have to match, and nullopt is not equal to an empty EventArgs.
    bool operator==(const Sent&) const = default;
};

class RecordingBackEnd final : public Game::Managers::Analytic::BaseAnalyticManager {
public:
    // The journal is kept by reference and must outlive every call to Initialize and Dispose.
    RecordingBackEnd(int id, std::vector<std::string>& journal) : _id(id), _journal(journal) {}
    void Initialize() override { _journal.push_back("init " + std::to_string(_id)); }
    void Dispose() override { _journal.push_back("dispose " + std::to_string(_id)); }
    void LogEvent(const std::string& message) override {
        if (_throws) throw std::runtime_error("service down");
        sent.push_back({message, std::nullopt});
    }
    void LogEvent(const std::string& message, const Game::Managers::Analytic::EventArgs& args) override {
        if (_throws) throw std::runtime_error("service down");
        sent.push_back({message, args});
    }
    void Throw() { _throws = true; }
    std::vector<Sent> sent;

private:
    int _id;
    std::vector<std::string>& _journal;
    bool _throws = false;
};

} // namespace GameTest
