// What a repair scene's source file includes: the frame's index, the engine and the design
// placement, and the names every scene writes unqualified in its tables and step handlers.
// Only scene sources include it; it is the one place those names are brought in.
#pragma once

#include "common/placement.h"
#include "engine/engine.h"
#include "repair/frame/RepairScene.h"

using engine::FadeIn;
using engine::FadeOut;
using engine::Hide;
using engine::JumpTo;
using engine::RotateBy;
using engine::RotateTo;
using engine::ScaleTo;
using engine::Show;
using engine::Spawn;
using engine::Vec2;

using repair::addBox;
using repair::addChildLayer;
using repair::addFillBar;
using repair::addGroup;
using repair::addLineNode;
using repair::addParticles;
using repair::addSprite;
using repair::addSpriteXY;
using repair::addSystemLabel;
using repair::addTaggedSprite;
using repair::addWithOrder;
using repair::all;
using repair::allAre;
using repair::allDone;
using repair::at;
using repair::blink;
using repair::blinkWhen;
using repair::buildBoxes;
using repair::buildLayout;
using repair::BurstCase;
using repair::by;
using repair::contains;
using repair::delay;
using repair::DirtKind;
using repair::drag;
using repair::dragWhen;
using repair::drawLine;
using repair::forever;
using repair::hide;
using repair::HintCase;
using repair::HintShape;
using repair::item;
using repair::kFullIn245Rubs;
using repair::kHidden;
using repair::kNone;
using repair::kParked;
using repair::kRing;
using repair::layerTurn;
using repair::logEvent;
using repair::markerDone;
using repair::meets;
using repair::Motion;
using repair::moveBy;
using repair::moveTo;
using repair::numbered;
using repair::one;
using repair::particles;
using repair::playEffect;
using repair::Pt;
using repair::pulseForever;
using repair::repeatSound;
using repair::rowOf;
using repair::RubValues;
using repair::run;
using repair::setAll;
using repair::show;
using repair::showMarkerAfter;
using repair::showMarkersAfter;
using repair::spriteByTag;
using repair::Start;
using repair::startAs;
using repair::startLoop;
using repair::stepBurst;
using repair::stepPraise;
using repair::ToolSteps;
using repair::turnForever;
using repair::ZOrder;

// A delayed step of the frame's or a scene's own, as a row names it.
using Setter = void (RepairScene::*)(float);
