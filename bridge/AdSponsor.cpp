#include "bridge/AdSponsor.h"

#include "bridge/host_calls.h"
#include "bridge/host_classes.h"

void AdSponsor::AppOpenMethod() {
  host_calls::callVoid(host_classes::kMainActivity, "AppOpenMethod", "()V");
}

void AdSponsor::showVideoSponsorAds() {
  host_calls::callVoid(host_classes::kMainActivity, "showVideoSponsorAdsMethod", "()V");
}
