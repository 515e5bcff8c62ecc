// zelkpack: builds, lists, checks and unpacks the game's pack archives.
#include "pack/pack_check.h"
#include "pack/power_packer.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;
using namespace zelk;

namespace {

// One row of the command table. `name` is what the user types and what main compares again to
// choose the function; `usage` also appears in usage errors, `help` only in a command's own help.
// The views are printed with an explicit length, since a string_view need not end in a null
// character.
struct Command {
    std::string_view name;
    std::string_view usage;
    std::string_view help;
};

// The overview lists commands in this order. A new row also needs its own branch in main: a name
// that matches none there falls through to the compress and decompress code at the end and would
// run as decompress.
const Command kCommands[] = {
    {"list", "list PACK", "Lists every entry of PACK: its stored size, original size and name."},
    {"create", "create PACK [[--as NAME] FILE]...",
     "Writes a new PACK holding the FILEs, replacing any file PACK. Each entry is named by its\n"
     "file's name, or by NAME when --as NAME comes before the FILE."},
    {"add", "add PACK [[--as NAME] FILE]...",
     "Adds the FILEs to PACK (made when missing), named as for create. A name that PACK already\n"
     "holds is refused: delete the old entry first."},
    {"delete", "delete PACK NAME...", "Removes the entries NAME from PACK."},
    {"rename", "rename PACK OLD NEW", "Renames entry OLD of PACK to NEW."},
    {"extract", "extract PACK NAME... [-C DIR]",
     "Writes the entries NAME of PACK as files into DIR (default: the current directory),\n"
     "replacing files of the same names."},
    {"extract-all", "extract-all PACK DIR",
     "Writes every entry of PACK as a file into DIR, which is made when missing."},
    {"check", "check PACK",
     "Checks the whole of PACK: header, directory and every entry's bytes, and says what is\n"
     "wrong. Exit status 0 when PACK is good, 1 when it is not."},
    {"compress", "compress IN OUT",
     "Writes IN compressed as OUT (marker byte 167, original length, zlib stream)."},
    {"decompress", "decompress IN OUT", "Restores a file written by compress."},
};

// Names are matched without regard to letter case and the spaces around them.
std::string Key(std::string_view name) {
    // ImportFiles compares these keys in a set, while Delete and Rename ask NamesMatch, so the two
    // ways of matching have to agree.
    return UpperCase(TrimSpaces(name));
}

// Command names, unlike entry names, must match exactly, including case. Returns a pointer into
// the static table, or null for an unknown name.
const Command* FindCommand(std::string_view name) {
    for (const Command& c : kCommands)
        if (c.name == name) return &c;
    return nullptr;
}

// The caller picks the stream: standard output when help was asked for, standard error after a
// mistake, so that error text does not mix with a command's normal output.
void PrintOverview(std::FILE* out) {
    std::fputs("Usage: zelkpack COMMAND ARGUMENTS...\n"
               "Builds, lists, checks and unpacks pack archives. Commands:\n",
               out);
    for (const Command& c : kCommands)
        std::fprintf(out, "  zelkpack %.*s\n", static_cast<int>(c.usage.size()), c.usage.data());
    std::fputs("'zelkpack COMMAND --help' describes one command.\n", out);
}

void PrintCommandHelp(const Command& c) {
    std::printf("Usage: zelkpack %.*s\n%.*s\n", static_cast<int>(c.usage.size()), c.usage.data(),
                static_cast<int>(c.help.size()), c.help.data());
}

// Returns the exit status 1 so that a caller can report and leave in one statement; callers that
// print several lines ignore the value.
int Fail(const std::string& text) {
    std::fprintf(stderr, "zelkpack: %s\n", text.c_str());
    return 1;
}

// Status 2 marks a wrongly written command line, apart from status 1 for work that failed.
int UsageError(const Command& c, const std::string& text) {
    std::fprintf(stderr, "zelkpack %.*s: %s\nUsage: zelkpack %.*s\n",
                 static_cast<int>(c.name.size()), c.name.data(), text.c_str(),
                 static_cast<int>(c.usage.size()), c.usage.data());
    return 2;
}

// Prints one line per error and returns 1 even for an empty list, so the result says nothing about
// whether there were errors.
int FailWith(const fs::path& pack, const std::vector<std::string>& errors) {
    for (const std::string& e : errors)
        Fail(pack.string() + ": " + e);
    return 1;
}

// Loads an existing pack for a change; a damaged pack is left alone. Entries that are only
// unreachable (see check) may be changed, which is how they are mended.
bool LoadForChange(PowerPacker& packer, const fs::path& pack) {
    // Only Problems stop the change. Warnings are not looked at here, so a pack that has nothing
    // worse can still be loaded and repaired by delete or rename.
    PackCheck check = CheckPack(pack);
    if (!check.Problems.empty()) {
        FailWith(pack, check.Problems);
        Fail(pack.string() + " is damaged or not a pack; nothing was changed");
        return false;
    }
    if (!packer.LoadPackIntoMemory(pack)) {
        FailWith(pack, packer.Errors);
        return false;
    }
    return true;
}

// A name the game can look up and extract: a plain file name that fits the directory.
std::optional<std::string> BadEntryName(std::string_view name) {
    // The result reads the other way round from most checks: a value is the complaint, and nullopt
    // means the name may be used. A name of spaces alone is refused because its key would be
    // empty.
    if (!IsPlainFileName(name) || TrimSpaces(name).empty())
        return "the entry name \"" + std::string(name) +
               "\" is not a plain file name (no \"/\", \"\\\", \"..\" or line breaks)";
    if (name.size() > PackNameSize)
        return "the entry name \"" + std::string(name) + "\" is longer than " +
               std::to_string(PackNameSize) + " characters";
    return std::nullopt;
}

// Serves both create (`fresh`) and add. Entries gather in `packer` and the pack is saved once at
// the end, so every earlier return leaves an existing pack as it was. With `fresh` an old pack is
// not loaded, so the save replaces it.
int ImportFiles(const Command& c, const std::vector<std::string>& args, bool fresh) {
    const fs::path pack = args[0];
    PowerPacker packer;
    std::error_code ec;
    if (!fresh && fs::exists(pack, ec) && !LoadForChange(packer, pack)) return 1;
    std::set<std::string> names;
    // Entries are numbered from 1 to EntryCount inclusive.
    for (int16_t i = 1; i <= packer.EntryCount(); ++i)
        names.insert(Key(packer.Entries()[i].Name()));
    // Holds a name given by --as until the next FILE takes it. In "add P --as a.txt x.bin y.bin",
    // x.bin is stored as a.txt and y.bin under its own name.
    std::optional<std::string> as;
    bool optionsEnd = false;
    for (size_t i = 1; i < args.size(); ++i) {
        // After the first "--" every argument is a FILE, which allows files whose names look like
        // options. A second "--" is taken as a file name.
        if (!optionsEnd && args[i] == "--") {
            optionsEnd = true;
            continue;
        }
        if (!optionsEnd && args[i] == "--as") {
            if (i + 1 >= args.size()) return UsageError(c, "--as needs a NAME and then a FILE");
            as = args[++i];
            continue;
        }
        const fs::path file = args[i];
        const std::string name = as ? *as : PowerPacker::ReturnFileName(file.string());
        // Cleared at once, so that the name cannot carry over to the following FILE.
        as.reset();
        if (auto bad = BadEntryName(name)) return Fail(*bad + "; nothing was written");
        // The insert fails for a name already in the pack and also for one used earlier on the
        // same command line. As keys ignore case, "A.txt" and "a.TXT" clash.
        if (!names.insert(Key(name)).second)
            return Fail(pack.string() + " already holds an entry named \"" + name +
                        "\"; nothing was written");
        if (fs::is_directory(file, ec))
            return Fail(file.string() + " is a directory; nothing was written");
        if (!packer.ImportFromDisk(file, name)) {
            for (const std::string& e : packer.Errors)
                Fail(e);
            return Fail("nothing was written");
        }
    }
    // A NAME left over means the last --as had no FILE after it. This has to be tested before the
    // save, or the other files would be written first.
    if (as) return UsageError(c, "--as " + *as + " is not followed by a FILE");
    if (!packer.SavePack(pack)) return FailWith(pack, packer.Errors);
    return 0;
}

// Reads the directory directly instead of loading the pack, so a pack with damaged entries can
// still be listed, each bad one marked on its own line.
int List(const fs::path& pack) {
    PowerPacker packer;
    ReadOnlyFile file(pack);
    PackDirectory dir = ReadPackDirectory(file);
    if (!dir.Problem.empty()) return Fail(pack.string() + ": " + dir.Problem);
    if (!packer.CheckValidPackage(pack)) return Fail(pack.string() + ": not a pack file");
    std::printf("%10s %10s  %s\n", "Stored", "Original", "Name");
    int64_t stored = 0, original = 0;
    // Slot 0 is not an entry, so the listing starts at 1.
    for (size_t i = 1; i < dir.Entries.size(); ++i) {
        const PackEntry& e = dir.Entries[i];
        std::string problem = EntryBoundsProblem(e, dir.FileSize);
        // The directory stores each length less one: a FileLength of 99 is shown as 100. The
        // temporary string behind c_str() lives until the printf call has finished.
        std::printf("%10lld %10lld  %s%s\n", static_cast<long long>(e.FileLength) + 1,
                    static_cast<long long>(e.OriginalLength) + 1, e.Name().c_str(),
                    problem.empty() ? "" : ("  (damaged: " + problem + ")").c_str());
        // Widened before the addition, so neither the + 1 nor the running total is limited to the
        // field's own range.
        stored += int64_t{e.FileLength} + 1;
        original += int64_t{e.OriginalLength} + 1;
    }
    std::printf("%10lld %10lld  %d %s\n", static_cast<long long>(stored),
                static_cast<long long>(original), static_cast<int>(dir.EntryCount),
                dir.EntryCount == 1 ? "entry" : "entries");
    return 0;
}

std::string Count(size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Prints problems first, then warnings, then a line with both counts. Fail's result supplies the
// exit status 1 promised in the help text.
int Check(const fs::path& pack) {
    PackCheck check = CheckPack(pack);
    if (!check.Good()) {
        FailWith(pack, check.Problems);
        FailWith(pack, check.Warnings);
        return Fail(pack.string() + ": " + Count(check.Problems.size(), "problem", "problems") +
                    ", " + Count(check.Warnings.size(), "warning", "warnings"));
    }
    std::printf("%s: good, %d %s\n", pack.c_str(), check.Entries,
                check.Entries == 1 ? "entry" : "entries");
    return 0;
}

// Each name is looked up before it is deleted, and the deletions stay in memory until the single
// save. One unknown name therefore leaves the whole pack unchanged, even if earlier names were
// found.
int Delete(const std::vector<std::string>& args) {
    const fs::path pack = args[0];
    PowerPacker packer;
    if (!LoadForChange(packer, pack)) return 1;
    for (size_t i = 1; i < args.size(); ++i) {
        bool found = false;
        for (int16_t e = 1; e <= packer.EntryCount() && !found; ++e)
            found = !packer.IsDeleted(e) && NamesMatch(packer.Entries()[e].Name(), args[i]);
        if (!found)
            return Fail(pack.string() + ": no entry named \"" + args[i] +
                        "\"; nothing was changed");
        packer.DeleteFile(args[i]);
    }
    if (!packer.SavePack(pack)) return FailWith(pack, packer.Errors);
    return 0;
}

int Rename(const std::vector<std::string>& args) {
    const fs::path pack = args[0];
    const std::string& from = args[1];
    const std::string& to = args[2];
    // Checked before the pack is read, as a bad new name needs no look at the entries.
    if (auto bad = BadEntryName(to)) return Fail(*bad + "; nothing was changed");
    PowerPacker packer;
    if (!LoadForChange(packer, pack)) return 1;
    bool found = false;
    for (int16_t e = 1; e <= packer.EntryCount(); ++e) {
        const std::string name = packer.Entries()[e].Name();
        // The first entry matching OLD is the one to rename and is not tested against NEW, so
        // changing just the case, as from "a.txt" to "A.TXT", is allowed. Any other entry that
        // matches NEW stops the rename.
        if (!found && NamesMatch(name, from)) {
            found = true;
        } else if (NamesMatch(name, to)) {
            return Fail(pack.string() + " already holds an entry named \"" + name +
                        "\"; nothing was changed");
        }
    }
    if (!found)
        return Fail(pack.string() + ": no entry named \"" + from + "\"; nothing was changed");
    packer.RenameFile(from, to);
    if (!packer.SavePack(pack)) return FailWith(pack, packer.Errors);
    return 0;
}

// -C may stand before, between or after the names; if it is repeated, the last DIR applies to all
// of them.
int Extract(const Command& c, const std::vector<std::string>& args) {
    fs::path dir = ".";
    std::vector<std::string> names;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "-C") {
            if (i + 1 >= args.size()) return UsageError(c, "-C needs a DIR");
            dir = args[++i];
        } else {
            names.push_back(args[i]);
        }
    }
    // The count in main cannot catch this: "extract P -C out" has enough arguments but names no
    // entry.
    if (names.empty()) return UsageError(c, "no NAME given");
    const fs::path pack = args[0];
    std::error_code ec;
    // Unlike extract-all, this command does not make DIR.
    if (!fs::is_directory(dir, ec)) return Fail(dir.string() + " is not a directory");
    PowerPacker packer;
    int status = 0;
    for (const std::string& name : names) {
        // A failed entry sets the status but does not end the loop, so the remaining names are
        // still tried.
        if (!packer.ExportFileFromPack(pack, name, dir)) status = FailWith(pack, packer.Errors);
    }
    return status;
}

int ExtractAll(const std::vector<std::string>& args) {
    const fs::path pack = args[0];
    const fs::path dir = args[1];
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The error from create_directories is not examined; this test settles the matter, whether the
    // directory was there before, was just made, or could not be made.
    if (!fs::is_directory(dir, ec)) return Fail(dir.string() + " is not a directory");
    PowerPacker packer;
    if (!packer.ExportAllFilesFromPack(pack, dir)) return FailWith(pack, packer.Errors);
    return 0;
}

} // namespace

// Settles general help and unknown commands first, then a command's own help, then the argument
// counts, and hands over to one function per command. The exit status is 0 for success, 1 for
// failed work and 2 for wrong usage.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        PrintOverview(stderr);
        return 2;
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        // "help list" describes one command; an unknown topic falls back to the overview, still
        // with status 0.
        if (args.size() > 1) {
            if (const Command* c = FindCommand(args[1])) {
                PrintCommandHelp(*c);
                return 0;
            }
        }
        PrintOverview(stdout);
        return 0;
    }
    const Command* c = FindCommand(args[0]);
    if (c == nullptr) {
        std::fprintf(stderr, "zelkpack: unknown command \"%s\"\n", args[0].c_str());
        PrintOverview(stderr);
        return 2;
    }
    // From here on args[0] is the command's first argument, usually PACK, which the functions
    // above rely on.
    args.erase(args.begin());
    // Help is honoured at any position and before the counts are checked, so "delete --help"
    // works. The scan ends at "--", so "add P -- --help" adds a file of that name.
    for (const std::string& a : args) {
        if (a == "--") break;
        if (a == "--help" || a == "-h") {
            PrintCommandHelp(*c);
            return 0;
        }
    }
    const std::string_view name = c->name;
    // Both bounds are inclusive, and SIZE_MAX stands for no upper limit. These checks are what
    // make the fixed indexes into args valid in the functions called.
    auto need = [&](size_t least, size_t most) {
        return args.size() >= least && args.size() <= most;
    };
    if (name == "list") return need(1, 1) ? List(args[0]) : UsageError(*c, "needs one PACK");
    if (name == "check") return need(1, 1) ? Check(args[0]) : UsageError(*c, "needs one PACK");
    if (name == "create" || name == "add") {
        if (!need(1, SIZE_MAX)) return UsageError(*c, "needs a PACK");
        return ImportFiles(*c, args, name == "create");
    }
    if (name == "delete")
        return need(2, SIZE_MAX) ? Delete(args) : UsageError(*c, "needs a PACK and a NAME");
    if (name == "rename")
        return need(3, 3) ? Rename(args) : UsageError(*c, "needs a PACK, OLD and NEW");
    if (name == "extract")
        return need(2, SIZE_MAX) ? Extract(*c, args) : UsageError(*c, "needs a PACK and a NAME");
    if (name == "extract-all")
        return need(2, 2) ? ExtractAll(args) : UsageError(*c, "needs a PACK and a DIR");
    // Just compress and decompress are left at this point.
    if (!need(2, 2)) return UsageError(*c, "needs IN and OUT");
    PowerPacker packer; // no application directory: outputs are not temporary files
    bool ok = name == "compress" ? packer.Compress(args[0], args[1])
                                 : packer.Decompress(args[0], args[1]);
    // Messages are printed whatever the outcome; the exit status follows `ok` alone.
    for (const std::string& e : packer.Errors)
        Fail(e);
    return ok ? 0 : 1;
}
