// zelkforge: draws every picture of the game from code and writes them, per pack, into an
// output directory; the build packs each directory with zelkpack.
#include "modules.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

// Returns 2 so that main can pass it on as the exit status, distinct from the 1 of a failed
// picture.
int Usage() {
    std::fputs(
        "Usage: zelkforge --content DIR --out DIR [--sheets DIR] [--only MODULE]\n"
        "Draws the game's pictures into OUT/<pack>/ with a list OUT/<pack>.list per pack.\n"
        "--sheets writes a contact sheet PNG per pack for looking at all pictures at once.\n",
        stderr);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string content, out, sheets, only;
    for (int i = 1; i < argc; ++i) {
        // Takes the argument after the option and moves i past it, so the loop does not read the
        // value as an option. It fails when the option comes last.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        bool ok = true;
        if (!std::strcmp(argv[i], "--content"))
            ok = value(content);
        else if (!std::strcmp(argv[i], "--out"))
            ok = value(out);
        else if (!std::strcmp(argv[i], "--sheets"))
            ok = value(sheets);
        else if (!std::strcmp(argv[i], "--only"))
            ok = value(only);
        else
            ok = false;
        if (!ok) return Usage();
    }
    if (content.empty() || out.empty()) return Usage();

    forge::Forge forge(content);
    std::vector<const forge::Module*> modules;
    for (const forge::Module& m : forge::kModules)
        if (only.empty() || only == m.name) modules.push_back(&m);
    // Modules run in parallel and all add to the one Forge, so the pictures are taken out only
    // after this call.
    forge::ParallelFor(static_cast<int>(modules.size()), [&](int i) { modules[i]->run(forge); });
    std::vector<forge::Picture> pictures = forge.Take();

    // Holds pointers into `pictures`, which must therefore not grow or be reordered from here on.
    // The map also puts the packs in name order.
    std::map<std::string, std::vector<const forge::Picture*>> byPack;
    for (const forge::Picture& p : pictures)
        byPack[p.pack].push_back(&p);
    for (auto& [pack, list] : byPack) {
        // Has to come before the list is opened, since it also creates the output directory the
        // list lies in.
        fs::create_directories(fs::path(out) / pack);
        // The list starts empty on every run, so it names just the pictures of this run, even with
        // --only.
        std::ofstream names(fs::path(out) / (pack + ".list"), std::ios::trunc);
        for (const forge::Picture* p : list) {
            // Empty bytes mark a picture that could not be encoded; stopping with status 1 lets
            // the build notice.
            if (p->bytes.empty()) {
                std::fprintf(stderr, "zelkforge: could not encode %s of %s\n", p->name.c_str(),
                             pack.c_str());
                return 1;
            }
            if (!forge::WriteFileIfChanged((fs::path(out) / pack / p->name).string(), p->bytes)) {
                std::fprintf(stderr, "zelkforge: cannot write %s\n",
                             (fs::path(out) / pack / p->name).c_str());
                return 1;
            }
            // A name enters the list only after its file was written without an error.
            names << p->name << '\n';
        }
        if (!sheets.empty()) {
            fs::create_directories(sheets);
            forge::Canvas sheet = forge::ContactSheet(list, pack);
            forge::WriteFileIfChanged((fs::path(sheets) / (pack + ".png")).string(),
                                      forge::EncodePng(sheet));
        }
    }
    std::printf("zelkforge: %zu pictures in %zu packs\n", pictures.size(), byPack.size());
    return 0;
}
