// Receiver of the ad service's rewarded-video notices. The shelf implements it.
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
