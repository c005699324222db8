// The host-side classes the game calls into, in the host's slash-separated class-path form.
#pragma once

namespace host_classes {

// The app's main activity: the sponsor calls and the app-open notice.
inline constexpr const char* kMainActivity = "org/toyshop/app/ToyshopActivity";
// The ad service's bridge: banners, interstitials, rewarded videos, the icon ad.
inline constexpr const char* kAdBridge = "org/toyshop/ads/AdBridge";
// The ad service's rewarded-video class, the sender of the three reward notices.
inline constexpr const char* kRewardedVideo = "org/toyshop/ads/RewardedVideo";

}  // namespace host_classes
