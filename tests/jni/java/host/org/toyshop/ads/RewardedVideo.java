package org.toyshop.ads;

/** The ad service's rewarded-video class: it tells the game how a rewarded video went. */
public final class RewardedVideo {
  public native void BrightlaneOnRewardADLoaded();
  public native void BrightlaneOnRewardAdFailedToLoad();
  public native void BrightlaneOnUserEarnedReward();
}
