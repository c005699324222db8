// The host activity's own sponsor calls.
#pragma once

class AdSponsor {
 public:
  // The app-open notice, sent once when the first loading screen is done.
  static void AppOpenMethod();
  // The sponsor video, from the title screen's and the customer scene's video buttons.
  static void showVideoSponsorAds();
};
