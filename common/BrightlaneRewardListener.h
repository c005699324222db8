// Receiver of the ad service's rewarded-video notices. The shelf implements it; the bridge
// (Brightlane) registers it and hands it the notices.
#pragma once

class BrightlaneRewardListener {
 public:
  virtual void onRewardAdLoaded() = 0;
  virtual void onRewardAdFailedToLoad() = 0;
  virtual void onUserEarnedReward() = 0;

 protected:
  // Never deleted through this interface: the listener is a layer owned by its scene.
  ~BrightlaneRewardListener() = default;
};

// The one registered receiver of rewarded-video notices (non-owning), null when none. A
// process-wide value: a new launch drops it with the rest (resetForNewLaunch).
extern BrightlaneRewardListener* brightlaneRewardListener;
