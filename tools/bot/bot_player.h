#pragma once
// A player bot: it looks at the world as a player sees it on the screen and answers with
// what a player's hands would do, as lines of an input script (pointer moves, button presses
// and keys). It changes nothing itself and never reads the game's random generator; its own
// generator (seeded by the game's seed) only scatters its clicks.
#include "world/form1.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zelk::bot {

// The transformation the bot prefers on the element-selection screen, which also steers the
// alignment and so the final arc.
enum class Leaning { Life, Death };

// How well the bot plays: the limits of a person's eyes and hands, and the plans of a more or
// less experienced player. The expert is the bot without limits.
struct Skill {
    const char* Name;
    double ReactionSeconds; // from what it sees to the first line of its answer
    int ActionsPerMinute;   // presses and keys, on average over its gestures; 0: no limit
    int AimScatter;         // every click lands up to this many pixels off the point aimed at
    bool MinimapAttention;  // off the screen it knows only what the minimap shows
    int StoneGoal;          // manastones it raises
    int WaveStones;         // ... standing before its first wave (waves only)
    int Group;              // 0: strikes at the objective in waves of all it can pay; else
                            // sends groups of this many at the nearest enemy
    int HomeGuard;          // idle elements kept at home while the others strike
};

enum class SkillLevel { Expert, Average, Novice };

// The skill levels, in the order of SkillLevel.
const std::array<Skill, 3>& Skills();
const Skill& SkillOf(SkillLevel level);
// The skill level of a name ("expert", "average", "novice"); false when there is none.
bool SkillByName(const std::string& name, SkillLevel& level);

struct Point2 {
    Long X = 0, Y = 0;
};

// One line of an input script ("12 mouse 300 200") and the frame it plays at.
struct ScriptLine {
    uint32_t Frame = 0;
    std::string Text;
};

class BotPlayer {
  public:
    explicit BotPlayer(Leaning leaning, SkillLevel skill = SkillLevel::Expert, uint64_t seed = 0);

    // Called before frame `frame` runs, with the world as the frames before it left it:
    // appends the input of this frame and of the frames after it that the bot has decided on
    // now (every line is of frame `frame` or later).
    void Decide(const Form1& f, uint32_t frame, std::vector<ScriptLine>& out);

  private:
    // A gesture under construction: its lines, the frame of the next one and the view the
    // lines leave.
    struct Plan {
        uint32_t At;
        Rect View;
        bool Panel;
        std::vector<ScriptLine> Lines;
    };
    // The pointer to (x, y) for a click there, as the hand lands it (with the skill's scatter).
    void Pointer(Plan& p, Long x, Long y, int settle = 2);
    void Move(Plan& p, Long x, Long y, int settle = 2);
    // The offset of the next click from its aim point.
    Point2 Scatter();
    // Where the bot sees the centre of an enemy at `c`: on the screen as it is, off it as the
    // minimap shows it (when the skill's attention is limited so).
    Point2 Seen(const Plan& p, Point2 c) const;
    void Press(Plan& p, const char* button);
    void Key(Plan& p, const char* name);
    // Jumps the view with the minimap (when needed; hiding the panel when only that shows
    // the point) so that map point (x, y) shows in the part of the screen a click may use,
    // and where an element or stone may be placed when `place`; false when no view shows it.
    bool ShowPoint(Plan& p, Long x, Long y, bool place = false);
    // The screen point of map point (x, y) in the plan's view, when a click may use it.
    bool ScreenPoint(const Plan& p, Long x, Long y, Long& sx, Long& sy, bool place) const;
    // Shows the panel (Space) when it is hidden.
    void ShowPanel(Plan& p);
    bool ScreenPoint(const Plan& p, Long x, Long y) const;

    bool ElementScreen(const Form1& f, Plan& p);
    bool Battle(const Form1& f, Plan& p);
    bool Summon(const Form1& f, Plan& p);
    bool RaiseStone(const Form1& f, Plan& p);
    // Clicks own element `slot` so that it alone is selected.
    bool Pick(const Form1& f, Plan& p, int slot);
    // Orders element `slot` to attack a target.
    bool Order(const Form1& f, Plan& p, int slot, int kind, int target);
    bool Orders(const Form1& f, Plan& p);

    Leaning leaning_;
    const Skill* skill_;
    uint64_t random_;         // the scatter's generator
    uint32_t budgetFrom_ = 0; // the actions-per-minute budget allows the next gesture from here
    uint32_t busyUntil_ = 0;
    uint32_t nextStoneTry_ = 0, nextSummonTry_ = 0;
    bool attacking_ = false;              // a wave is being sent
    int groupKind_ = 0, groupTarget_ = 0; // a novice's group: its target
    Point2 groupAim_;
    int waveLeft_ = 0;        // ... with this many orders still to give
    bool threatened_ = false; // an enemy stands near home or a stone
    int stonesRaised_ = 0;
    bool stoneRoom_ = true; // the last search found room for a stone near home
    std::array<uint32_t, kMaxElements + 1> lastOrder_{};
    std::array<uint32_t, kMaxElements + 1> enemyFailUntil_{};
    std::array<uint32_t, kMaxManastones + 1> stoneFailUntil_{};
};

} // namespace zelk::bot
