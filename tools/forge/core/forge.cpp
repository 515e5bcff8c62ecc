/*
 * Collects encoded pictures from drawing code that may run on several threads and hands them back
 * as one sorted list. The Add methods encode a canvas, make a preview of it and append both under
 * a mutex; Take empties the collection. ParallelFor spreads numbered jobs over threads and waits
 * for them, and ContactSheet lays previews out on one labelled canvas. A picture name or strip
 * width that the game's table does not accept ends the process at once.
 */
#include "forge.h"

#include "core/lower_case.h"
#include "render/picture_names.h"
#include "text.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <sched.h>
#include <thread>

namespace forge {

namespace {

// The pack files as the installation spells them.
const char* const kPackFiles[] = {"interface.pck", "interface2.pck", "elements.pck",
                                  "buildings.PCK", "fireworks.PCK",  "maps.pck"};

// Does not return, so PackFile needs no result after calling it. _Exit skips destructors and exit
// handlers, so data that other workers still use is not torn down under them.
[[noreturn]] void Refuse(const std::string& text) {
    std::fprintf(stderr, "zelkforge: %s\n", text.c_str());
    std::fflush(stderr);
    std::_Exit(1); // modules run on worker threads: end here before anything is written
}

// The file name of a pack the game names by a game path ("\\buildings.pck").
std::string PackFile(std::string_view gamePack) {
    // Leading backslashes go and case is ignored, but the spelling in kPackFiles is what comes
    // back: "\buildings.pck" gives "buildings.PCK".
    std::string bare = zelk::LowerCase(gamePack.substr(gamePack.find_first_not_of('\\')));
    for (const char* file : kPackFiles)
        if (zelk::LowerCase(file) == bare) return file;
    Refuse("the pack " + std::string(gamePack) + " is not one the build makes");
}

} // namespace

void Forge::AddBmp(const std::string& name, const Canvas& canvas, Keying keying) {
    const zelk::PictureName* entry = zelk::FindPictureName(name);
    // The second test insists on the table's exact spelling, even when the lookup returns an
    // entry.
    if (!entry || entry->Name != name) Refuse("the game loads no picture named \"" + name + "\"");
    // A frame width of 0 skips the test. A picture 100 pixels wide with 30-pixel frames leaves 10
    // over and is refused.
    if (entry->FrameWidth > 0 && canvas.Width() % entry->FrameWidth != 0)
        Refuse("\"" + name + "\" is " + std::to_string(canvas.Width()) +
               " pixels wide, not a whole number of its " + std::to_string(entry->FrameWidth) +
               "-pixel frames");
    AddBmp(PackFile(entry->Pack), name, canvas, keying, entry->FrameWidth);
}

void Forge::AddBmp(const std::string& pack, const std::string& name, const Canvas& canvas,
                   Keying keying, int frameWidth) {
    // Encoding and decoding come before the lock, so threads wait for each other just for the
    // push_back.
    std::vector<uint8_t> bytes = EncodeBmp24(canvas, keying);
    Canvas preview = DecodeBmp24(bytes); // exactly what the game will load
    Picture p{pack, name, std::move(bytes), std::move(preview), frameWidth};
    std::lock_guard lock(mutex_);
    pictures_.push_back(std::move(p));
}

void Forge::AddJpeg(const std::string& pack, const std::string& name, const Canvas& canvas,
                    int quality) {
    // The preview is 300 pixels wide in proportion: 1500 x 1000 becomes 300 x 200. The max keeps a
    // zero width from dividing by zero.
    Canvas preview = canvas.Resized(300, 300 * canvas.Height() / std::max(1, canvas.Width()));
    Picture p{pack, name, EncodeJpeg(canvas, quality), std::move(preview), 0};
    std::lock_guard lock(mutex_);
    pictures_.push_back(std::move(p));
}

void Forge::AddPng(const std::string& pack, const std::string& name, const Canvas& canvas) {
    Picture p{pack, name, EncodePngWithAlpha(canvas), canvas, 0};
    std::lock_guard lock(mutex_);
    pictures_.push_back(std::move(p));
}

std::vector<Picture> Forge::Take() {
    std::lock_guard lock(mutex_);
    std::vector<Picture> out = std::move(pictures_);
    // A moved-from vector has no promised content; clearing it makes the next Take return just
    // what is added later. Sorting then removes the order in which threads happened to finish.
    pictures_.clear();
    std::sort(out.begin(), out.end(), [](const Picture& a, const Picture& b) {
        return a.pack != b.pack ? a.pack < b.pack : a.name < b.name;
    });
    return out;
}

void ParallelFor(int n, const std::function<void(int)>& fn) {
    // As many workers as cores this process may run on (taskset and containers limit them).
    cpu_set_t cpus;
    int workers = sched_getaffinity(0, sizeof cpus, &cpus) == 0
                      ? CPU_COUNT(&cpus)
                      : static_cast<int>(std::thread::hardware_concurrency());
    workers = std::max(workers, 1);
    // No more threads than jobs, and none at all for n = 0.
    workers = std::min(workers, n);
    std::atomic<int> next{0};
    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(workers));
    for (int w = 0; w < workers; ++w)
        threads.emplace_back([&] {
            // next++ is atomic, so no index goes to two workers, and a slow job holds up one
            // worker while the others carry on. fn must cope with running on several threads at
            // once.
            for (int i = next++; i < n; i = next++)
                fn(i);
        });
    for (auto& t : threads)
        t.join();
}

Canvas ContactSheet(const std::vector<const Picture*>& pictures, const std::string& title) {
    // Each picture gets a cell; wide strips are scaled down to the sheet's width.
    constexpr int kSheetWidth = 1600, kPad = 12, kLabel = 18;
    std::string font = FindFont("DejaVu Sans");
    struct Cell {
        const Picture* picture;
        int w, h;
    };
    std::vector<Cell> cells;
    for (const Picture* p : pictures) {
        int w = p->preview.Width(), h = p->preview.Height();
        // 3200 x 100 becomes 1576 x 49. The height limit that follows can narrow the cell further
        // but not widen it.
        if (w > kSheetWidth - 2 * kPad) {
            h = h * (kSheetWidth - 2 * kPad) / w;
            w = kSheetWidth - 2 * kPad;
        }
        if (h > 600) {
            w = w * 600 / h;
            h = 600;
        }
        cells.push_back({p, std::max(w, 1), std::max(h, 1)});
    }
    // Lay the cells out in rows.
    std::vector<std::pair<int, int>> at;
    int x = kPad, y = kPad + 30, rowH = 0;
    for (const Cell& c : cells) {
        int cellW = std::max(c.w, 140);
        // The widest cell, 1576, starting at 12 ends exactly at 1588, so it still fits a row by
        // itself.
        if (x + cellW > kSheetWidth - kPad) {
            x = kPad;
            y += rowH + kLabel + kPad;
            rowH = 0;
        }
        at.emplace_back(x, y);
        x += cellW + kPad;
        rowH = std::max(rowH, c.h);
    }
    Canvas sheet(kSheetWidth, y + rowH + kLabel + kPad, Rgb(40, 44, 52));
    DrawText(sheet, font, 20, kPad, 6, title, Rgb(240, 240, 240));
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell& c = cells[i];
        auto [cx, cy] = at[i];
        // A checkerboard behind shows the colour key (pure black) as see-through.
        Canvas scaled = c.picture->preview.Resized(c.w, c.h);
        for (int yy = 0; yy < c.h; ++yy)
            for (int xx = 0; xx < c.w; ++xx) {
                Rgba p = scaled.At(xx, yy);
                bool key = p.r == 0 && p.g == 0 && p.b == 0;
                bool dark = ((xx / 6) + (yy / 6)) % 2;
                sheet.At(cx + xx, cy + yy) =
                    key ? (dark ? Rgb(90, 90, 90) : Rgb(120, 120, 120)) : p;
            }
        std::string label = c.picture->name + "  " + std::to_string(c.picture->preview.Width()) +
                            "x" + std::to_string(c.picture->preview.Height());
        if (c.picture->frameWidth > 0) label += " /" + std::to_string(c.picture->frameWidth);
        DrawText(sheet, font, 12, cx, cy + c.h + 2, label, Rgb(220, 220, 220));
    }
    return sheet;
}

} // namespace forge
