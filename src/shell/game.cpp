/*
 * Defines Game's constructor and destructor where the types its unique_ptr members own are
 * complete.
 */
#include "shell/game.h"

#include "media/cinematics.h"
#include "platform/game_window.h"
#include "platform/text_fonts.h"
#include "render/world_drawing.h"
#include "shell/replay_session.h"

namespace zelk {

Game::Game() = default;
Game::~Game() = default;

} // namespace zelk
