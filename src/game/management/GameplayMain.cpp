#include "game/management/GameplayMain.h"


namespace varnholt {

double GameplayMain::globalSpeed = 0;
double GameplayMain::distance = 0;
bool GameplayMain::inBoss = false;
vh::Ref<LevelSprite> GameplayMain::levelContent;
vh::Ref<ExtendedCam> GameplayMain::camera;

}  // namespace varnholt
