/*
 * Builds a Standard MIDI File in memory. The event methods encode their messages at once and hand
 * them to Add with an absolute tick, so a track can be filled in whatever time order suits the
 * caller. Chunk then sorts a copy and turns ticks into the delta times the format stores, and
 * StandardMidiFile puts the header before the chunks.
 */
#include "smf.h"

#include <algorithm>
#include <cmath>

namespace forge::audio {

namespace {

// Seven bits to a byte, highest group first, with the top bit set on all but the last byte. 480 is
// 3 * 128 + 96, so it becomes 0x83 0x60; zero still gives one byte.
void PutVariable(std::vector<uint8_t>& out, uint32_t value) {
    uint8_t groups[5];
    int n = 0;
    do {
        groups[n++] = static_cast<uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value);
    while (n--)
        out.push_back(static_cast<uint8_t>(groups[n] | (n ? 0x80 : 0)));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

// A data byte must keep its top bit clear, or a reader would take it for a status byte.
uint8_t Byte(int v) {
    return static_cast<uint8_t>(std::clamp(v, 0, 127));
}

} // namespace

void MidiTrack::Add(uint32_t tick, int order, std::vector<uint8_t> bytes) {
    events_.push_back({tick, order, events_.size(), std::move(bytes)});
}

void MidiTrack::Name(const std::string& name) {
    std::vector<uint8_t> bytes{0xFF, 0x03};
    PutVariable(bytes, static_cast<uint32_t>(name.size()));
    bytes.insert(bytes.end(), name.begin(), name.end());
    Add(0, 0, std::move(bytes));
}

void MidiTrack::Marker(uint32_t tick, const std::string& text) {
    std::vector<uint8_t> bytes{0xFF, 0x06};
    PutVariable(bytes, static_cast<uint32_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
    Add(tick, 0, std::move(bytes));
}

void MidiTrack::Tempo(uint32_t tick, double beatsPerMinute) {
    // Microseconds per quarter note: 132 beats give 454545, stored as 06 EF 91. Three bytes are
    // written, so the tempo must stay above about 3.6.
    auto micros = static_cast<uint32_t>(std::lround(60000000.0 / beatsPerMinute));
    Add(tick, 0,
        {0xFF, 0x51, 0x03, static_cast<uint8_t>(micros >> 16), static_cast<uint8_t>(micros >> 8),
         static_cast<uint8_t>(micros)});
}

void MidiTrack::TimeSignature(uint32_t tick, int beats, int noteValue) {
    uint8_t power = 0;
    while ((1 << power) < noteValue)
        ++power;
    Add(tick, 0, {0xFF, 0x58, 0x04, static_cast<uint8_t>(beats), power, 24, 8});
}

void MidiTrack::Program(uint32_t tick, int channel, int program) {
    // The channel is merged in unclamped and must be 0 to 15; a larger one would change the
    // message type.
    Add(tick, 0, {static_cast<uint8_t>(0xC0 | channel), Byte(program)});
}

void MidiTrack::Control(uint32_t tick, int channel, int controller, int value) {
    Add(tick, 0, {static_cast<uint8_t>(0xB0 | channel), Byte(controller), Byte(value)});
}

void MidiTrack::Note(uint32_t start, uint32_t length, int channel, int key, int velocity) {
    // A zero-length note's off would sort before its own on and leave the key sounding, and a note
    // on with velocity 0 means note off.
    if (length == 0 || velocity <= 0) return;
    Add(start, 2, {static_cast<uint8_t>(0x90 | channel), Byte(key), Byte(std::max(velocity, 1))});
    Add(start + length, 1, {static_cast<uint8_t>(0x80 | channel), Byte(key), 64});
}

std::vector<uint8_t> MidiTrack::Chunk() const {
    std::vector<Event> sorted = events_;
    // The insertion number settles ties, because std::sort alone doesn't keep equal events in
    // order.
    std::sort(sorted.begin(), sorted.end(), [](const Event& a, const Event& b) {
        if (a.tick != b.tick) return a.tick < b.tick;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
    std::vector<uint8_t> body;
    uint32_t now = 0;
    for (const Event& e : sorted) {
        PutVariable(body, e.tick - now);
        now = e.tick;
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    }
    PutVariable(body, sorted.empty() ? 0 : 1);
    body.insert(body.end(), {0xFF, 0x2F, 0x00});

    std::vector<uint8_t> chunk{'M', 'T', 'r', 'k'};
    Put32(chunk, static_cast<uint32_t>(body.size()));
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

std::vector<uint8_t> StandardMidiFile(const std::vector<MidiTrack>& tracks, uint16_t division) {
    std::vector<uint8_t> out{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    out.push_back(static_cast<uint8_t>(tracks.size() >> 8));
    out.push_back(static_cast<uint8_t>(tracks.size()));
    out.push_back(static_cast<uint8_t>(division >> 8));
    out.push_back(static_cast<uint8_t>(division));
    for (const MidiTrack& t : tracks) {
        std::vector<uint8_t> chunk = t.Chunk();
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

} // namespace forge::audio
