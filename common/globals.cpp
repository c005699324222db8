/*
 * Defines the shared game state and two nested resets: the full one runs the launch reset, then
 * clears the two values that one leaves alone. A new global needs a line in one of them, or its
 * value leaks into the next game started in the process.
 */
#include "common/globals.h"

#include <algorithm>

#include "common/BrightlaneRewardListener.h"

int open_check = 0;
int Customerview_Var[12] = {};
int LevelNumInLvlScr[12] = {};
int RuntimeAddCoinValue = 0;
int ExitpopupLevel = 0;
int StoreiconadX = 0;
int StoreiconadY = 0;
bool LockManage = false;
int ToyClean_Var[12] = {};
engine::KeyValueStore* UserDCoinManage = nullptr;
engine::KeyValueStore* OpenLevelInLevel[12] = {};
engine::Size ResolutionSize{};
float Device_Resosultion_Height = 0.0f;
BrightlaneRewardListener* brightlaneRewardListener = nullptr;

void resetForNewLaunch() {
  open_check = 0;
  std::fill(std::begin(Customerview_Var), std::end(Customerview_Var), 0);
  std::fill(std::begin(LevelNumInLvlScr), std::end(LevelNumInLvlScr), 0);
  RuntimeAddCoinValue = 0;
  ExitpopupLevel = 0;
  StoreiconadX = 0;
  StoreiconadY = 0;
  // The store handles are only dropped, not deleted, because they own nothing.
  UserDCoinManage = nullptr;
  std::fill(std::begin(OpenLevelInLevel), std::end(OpenLevelInLevel), nullptr);
  ResolutionSize = {};
  Device_Resosultion_Height = 0.0f;
  brightlaneRewardListener = nullptr;
}

void resetProcessState() {
  resetForNewLaunch();
  LockManage = false;
  std::fill(std::begin(ToyClean_Var), std::end(ToyClean_Var), 0);
}
