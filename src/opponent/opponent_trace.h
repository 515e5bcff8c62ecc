#pragma once
#include <string>
#include <vector>

namespace zelk {

// What one opponent pass did, in the order it did it: the steps taken and what was deployed
// or sent where. The shell writes it out with --trace-opponent; tests read it.
struct OpponentTrace {
    std::vector<std::string> Events;

    void Add(std::string event) { Events.push_back(std::move(event)); }
};

// Appends an event when a trace is kept.
inline void TraceEvent(OpponentTrace* trace, std::string event) {
    if (trace) trace->Add(std::move(event));
}

} // namespace zelk
