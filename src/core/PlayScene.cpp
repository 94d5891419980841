/*
 * Assembles the playing scene object by object and hands back raw pointers to four of the
 * components, usable only while their objects live. Creation follows the links: the camera comes
 * before the two managers that take its pointer, the joystick before the rocket that reads it, and
 * the rocket before the smoke trail that follows its transform. The last steps register the trail
 * and the player with two singletons, and each is skipped when its singleton is absent.
 */
#include "core/PlayScene.h"

#include "core/LevelManage.h"
#include "objects/Layers.h"
#include "objects/SortingOrders.h"
#include "platform/Joystick.h"
#include "platform/render/Camera.h"
#include "platform/render/JoystickRenderer.h"
#include "platform/render/LiquidRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Time.h"
#include "player/BulletController.h"
#include "player/BulletUIManage.h"
#include "player/CameraController.h"
#include "player/CameraManager.h"
#include "player/CameraShake.h"
#include "player/CameraZoom.h"
#include "player/ExternalObjectManage.h"
#include "player/PlayerController.h"
#include "player/StampController_Qelm.h"
#include "water/Hydrel_ObjectManager.h"

PlayScene BuildPlayScene(Scene& scene) {
  Layers::SetUpCollisionMatrix();
  PlayScene built;

  GameObject& cameraObject = scene.CreateObject("Main Camera");
  built.mainCamera = &cameraObject.AddComponent<Camera>();
  cameraObject.AddComponent<CameraZoom>();
  cameraObject.AddComponent<CameraShake>();
  scene.CreateObject("CameraManager").AddComponent<CameraManager>().mainCam = built.mainCamera;
  scene.CreateObject("CameraController").AddComponent<CameraController>().mainCam = built.mainCamera;

  scene.CreateObject("BulletUIManage").AddComponent<BulletUIManage>();
  GameObject& joystickObject = scene.CreateObject("Joystick");
  built.joystick = &joystickObject.AddComponent<Joystick>();
  joystickObject.AddComponent<JoystickRenderer>();
  scene.CreateObject("StampController").AddComponent<StampController_Qelm>();
  // Created ahead of the trail, which is registered further down through
  // ExternalObjectManage::Instance.
  scene.CreateObject("ExternalObjectManage").AddComponent<ExternalObjectManage>();
  // The water, drawn as one liquid around its particles; the object stays at the origin.
  GameObject& waterObject = scene.CreateObject("Hydrel_ObjectManager");
  const Hydrel_ObjectManager& water = waterObject.AddComponent<Hydrel_ObjectManager>();
  LiquidRenderer& liquid = waterObject.AddComponent<LiquidRenderer>();
  liquid.sortingOrder = SortingOrders::kWater;
  // The callback keeps a reference to the water component, so it must not run after that component
  // is gone; both sit on the same object. Time::time() is read at each call, not once here.
  liquid.gather = [&water](LiquidLayers& layers) { water.AppendLiquid(layers, Time::time()); };

  built.player = &scene.CreateObject("Player").AddComponent<PlayerController>();
  built.rocket = &scene.CreateObject("Rocket").AddComponent<BulletController>();
  built.rocket->joystick = built.joystick;

  // The rocket's smoke, in world units; the effect switchboard turns it on for each flight.
  GameObject& trailObject = scene.CreateObject("RocketTrail");
  TrailRenderer& trail = trailObject.AddComponent<TrailRenderer>();
  // The trail has an object of its own and only points at the rocket's transform, so switching the
  // trail off leaves the rocket active.
  trail.target = &built.rocket->transform();
  trail.sortingOrder = SortingOrders::kTrail;
  trailObject.SetActive(false);
  if (ExternalObjectManage::Instance) ExternalObjectManage::Instance->listTrailRocket.push_back(&trailObject);
  if (LevelManage::Instance) LevelManage::Instance->playerObject = &built.player->gameObject();
  return built;
}
