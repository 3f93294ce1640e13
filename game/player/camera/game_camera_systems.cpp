#include "game/player/camera/game_camera_systems.h"

GameCameraSystems::GameCameraSystems(GameContext& /*game*/) {}
