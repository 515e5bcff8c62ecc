#pragma once
#include "core/data_source.h"
#include "core/fatal_error.h"

#include <map>
#include <string>
#include <utility>

namespace zelk::test_support {

// Pack entries held in memory, for rules that read the game's data: an entry that was never
// put raises FatalError naming the pack and the entry, as the installation's packs do.
class MemoryData final : public DataSource {
  public:
    void Put(std::string_view pack, std::string_view entry, std::string text) {
        entries_[{std::string(pack), std::string(entry)}] = std::move(text);
    }
    std::string ReadEntry(std::string_view pack, std::string_view entry) override {
        auto it = entries_.find({std::string(pack), std::string(entry)});
        if (it == entries_.end())
            throw zelk::FatalError("The game cannot load \"" + std::string(entry) +
                                   "\" from the pack " + std::string(pack) + ": not in the pack.");
        return it->second;
    }

  private:
    std::map<std::pair<std::string, std::string>, std::string> entries_;
};

} // namespace zelk::test_support
