#include "shell/startup.h"

#include <cstdio>
#include <utility>

#include "platform/message_box.h"
#include "platform/paths.h"
#include "shell/campaign.h"
#include "shell/settings.h"
#include "world/text_values.h"

namespace zelk {

void SetStartValues(Form1& f) {
    f.LoopRunning = true;
    f.MenuPage = 1;
    f.oDeathPower = f.oLifePower = f.oLifeCarry = f.oDeathCarry = 50;
    f.oLifeMax = f.oDeathMax = 50;
    f.EpilogueScroll = 500;
    f.BriefingScroll = 500;
    f.PanelVisible = true;
    f.CampaignLevel = 1;
    f.eGuardStone = 1;
    f.InvFirst = 0;
    f.InvLast = 4;
    f.CursorKind = 1;
    f.CollisionOverlayOn = true;
    f.CollisionOverlayAlpha = 140;
    f.Fps = 1;
    f.FrameDelay = 56;
    f.AiInterval = 16;
}

int Form_Load(Form1& f, const LaunchOptions& options) {
    f.Rng.Seed(options.Seed ? *options.Seed : ClockSeed());
    f.Packer.SetAppDirectory(f.AppPath); // the temporary-file list lives there
    SetStartValues(f);
    SetUpCampaign(f);

    f.FrameDelay = static_cast<Integer>(Nearest(1000.0 / 18));
    f.AiInterval = 16;

    for (auto [name, read] : {std::pair{kSettingsFile, &ReadSettings},
                              std::pair{kCinematicsFile, &ReadCinematicsSetting}}) {
        if (auto error = read(f, ResolvePath(f.AppPath, name))) {
            ShowErrorMessage("zelk cannot start", *error);
            return 1;
        }
    }

    // The display, devices and main loop come next; until they exist the program reports
    // what it has set up and ends instead of pretending to show a game.
    std::printf("zelk: settings read from %s: indicator alpha %s, explosion alpha %s, "
                "element alpha %s, cursor alpha %s, citadel glow %s; cinematics %s.\n",
                ResolvePath(f.AppPath, kSettingsFile).c_str(), f.OptIndicatorAlpha ? "on" : "off",
                f.OptExplosionAlpha ? "on" : "off", f.OptElementAlpha ? "on" : "off",
                f.OptCursorAlpha ? "on" : "off", f.OptCitadelGlow ? "on" : "off",
                f.CinematicsOn ? "on" : "off");
    std::printf("zelk: this build has no display yet; nothing is shown.\n");
    return 0;
}

} // namespace zelk
