#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace forge::audio {

// One track of a Standard MIDI File, its events kept by absolute tick.
class MidiTrack {
  public:
    void Name(const std::string& name);
    void Marker(uint32_t tick, const std::string& text);
    void Tempo(uint32_t tick, double beatsPerMinute);
    void TimeSignature(uint32_t tick, int beats, int noteValue);
    void Program(uint32_t tick, int channel, int program);
    void Control(uint32_t tick, int channel, int controller, int value);
    // A note from `start` lasting `length` ticks.
    void Note(uint32_t start, uint32_t length, int channel, int key, int velocity);

    // The track chunk: events in time order (at one tick: controls, then note offs, then note
    // ons), delta times, end of track one tick after the last event.
    std::vector<uint8_t> Chunk() const;

  private:
    struct Event {
        uint32_t tick;
        int order; // 0 meta and controls, 1 note off, 2 note on
        size_t sequence;
        std::vector<uint8_t> bytes;
    };
    void Add(uint32_t tick, int order, std::vector<uint8_t> bytes);
    std::vector<Event> events_;
};

// A format 1 file of the tracks with `division` ticks per quarter note.
std::vector<uint8_t> StandardMidiFile(const std::vector<MidiTrack>& tracks, uint16_t division);

} // namespace forge::audio
