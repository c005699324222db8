// The customer scene between the shelf and a repair scene: the customer marked in
// Customerview_Var walks in to the table, asks for help, the toy appears on the table and a
// tap on it opens that toy's repair scene. The tap on the toy is the only way out.
#pragma once

#include "engine/engine.h"
#include "engine/input.h"
#include "engine/label.h"
#include "engine/sprite.h"
#include "screens/SponsorCorner.h"

class Customer_View : public engine::Layer {
 public:
  static engine::Scene* createScene();
  bool init() override;

  bool onTouchBegan(engine::Touch& touch);
  void onTouchMoved(engine::Touch& touch);
  void onTouchEnded(engine::Touch& touch);

  void Customer_Method(float dt);
  void Help_Sound(float dt);
  void Hand_Indicator(float dt);

  // One row per customer number (index 0 unused): who walks in, in which body, with which
  // toy on the table. The toy opens that customer's repair scene (common/repair_scenes.h).
  struct CustomerRow {
    int kid;    // 1..3
    int body;   // 1..3, of that kid
    const char* toyImage;
  };
  static const CustomerRow kCustomers[12];
  static constexpr int kCustomerCount = 11;
  // The order in which Customer_Method serves the marked slots.
  static const int kServeOrder[kCustomerCount];

  // For tests and the simulator.
  engine::Sprite* tableToy(int customer) const { return tableToys[customer]; }
  engine::Sprite* kidFace(int kid) const { return faces[kid]; }
  engine::Sprite* kidBody(int kid, int body) const { return bodies[kid][body]; }
  engine::Sprite* sponsorButton() const { return sponsorCorner.button(); }
  engine::Sprite* moreGamesButton() const { return moreGames; }
  engine::Sprite* iconFrame() const { return sponsorCorner.frame(); }
  engine::Sprite* hintHand() const { return hand; }
  engine::Sprite* tableHandSprite() const { return tableHand; }
  engine::Label* coinLabel() const { return coinText; }

 protected:
  ~Customer_View() override;

 private:
  void serve(int customer);

  SponsorCorner sponsorCorner;
  engine::Sprite* table = nullptr;
  engine::Sprite* background = nullptr;
  engine::Sprite* moreGames = nullptr;
  engine::Sprite* hand = nullptr;
  engine::Sprite* tableToys[12] = {};   // by customer number
  engine::Sprite* faces[4] = {};        // by kid, 1..3
  engine::Sprite* tableHand = nullptr;
  engine::Sprite* bodies[4][4] = {};    // [kid][body], 1..3 each
  engine::Label* coinText = nullptr;
  engine::Sprite* coinBox = nullptr;
};
