#include "game/management/GameplayMain.h"


namespace varnholt {

double GameplayMain::globalSpeed = 0;
double GameplayMain::distance = 0;
bool GameplayMain::inBoss = false;
vh::Ref<LevelSprite> GameplayMain::levelContent;
vh::Ref<ExtendedCam> GameplayMain::camera;
bool GameplayMain::inRelivePanel = false;
double GameplayMain::elapsedTime = 0;
double GameplayMain::lastDashedTime = 0;
int GameplayMain::previousDistance = 0;

GameplayMain::GameplayMain() = default;
GameplayMain::~GameplayMain() = default;

void GameplayMain::newSession(vh::Event*) {}
void GameplayMain::clearGameplay() {}
void GameplayMain::pauseGameplay(vh::Event*) {}
void GameplayMain::resumeGameplay(vh::Event*) {}

}  // namespace varnholt
