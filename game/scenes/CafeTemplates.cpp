#include "game/scenes/CafeTemplates.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Animator.h"
#include "engine/core/World.h"
#include "engine/render/Color.h"
#include "game/art/Art.h"
#include "game/customers/Customer.h"
#include "game/customers/ThoughtBubble.h"
#include "game/presentation/LerpScale.h"
#include "game/presentation/MoneyGlitter.h"
#include "game/presentation/PhoneSize.h"
#include "game/presentation/RigParts.h"
#include "game/presentation/BobRig.h"
#include "game/presentation/ShakeRig.h"
#include "game/presentation/SitRig.h"
#include "game/presentation/WaveRig.h"
#include "game/presentation/SortingLayer.h"
#include "game/customers/CafeLooks.h"
#include "game/scenes/SceneKit.h"
#include "game/service/FoodItem.h"
#include "game/service/Money.h"
#include "game/service/Ticket.h"
#include "game/sounds/Sounds.h"

namespace cafe {
namespace {

using engine::GameObject;

// Tags the object and gives it a SortingLayer that sorts at the start and, with everyFrame, on
// later updates too. The component is returned so that a caller can adjust it, as DishTemplate
// does to leave it disabled.
SortingLayer* SortByHeight(GameObject& object, const std::string& tag, bool everyFrame) {
  object.tag = tag;
  auto* sorting = object.AddComponent<SortingLayer>();
  sorting->onStart = true;
  sorting->onUpdate = everyFrame;
  return sorting;
}

// Called on root objects here, so a change of scale carries the child sprites along with the root.
LerpScale* Feedback(GameObject& object, float changeBy, float seconds) {
  auto* lerp = object.AddComponent<LerpScale>();
  lerp->changeBy = changeBy;
  lerp->lerpDuration = seconds;
  return lerp;
}

}  // namespace

engine::Template CustomerTemplate(const CustomerKind& kind) {
  // The kind's pictures made while the café opens, so its first cat walks in without a wait.
  const std::string kindLook = "cat/" + std::to_string(kind.look) + "/";
  Art::Prefetch({kindLook + "standard", kindLook + "reading", kindLook + "waving", kindLook + "eating",
                 kindLook + "angry"});
  return {"Customer " + kind.kind, [kind] {
            const std::string look = "cat/" + std::to_string(kind.look) + "/";
            GameObject* root = engine::CreateGameObject("Customer");
            auto* customer = root->AddComponent<Customer>();
            customer->SetKind(kind);
            customer->angrySprite = Art::Get(look + "angry");
            customer->meowSFX = Sounds::Get("CustomerMeow " + std::to_string(1 + kind.look % 3));
            customer->eatingSFX = Sounds::Get("CustomerEating");
            customer->customerRadius = 225;
            root->AddComponent<engine::AudioSource>();
            Feedback(*root, 0.25f, 0.15f);

            const float phone = PhoneSize::Scale();  // bubble, meter and badge larger on a phone
            // 0: the standard rig, which also takes the taps (its picture is the cat).
            GameObject* rig = MakeSprite("Standard Rig", look + "standard", {}, 0, root);
            SortByHeight(*rig, "QueueCustomer", true);
            // The cat hops as it walks, slides onto its chair as it sits and shakes as it turns
            // angry (the customer sets "Moving", "Sitting" and "Angry"); reduced motion stills them.
            auto* moves = rig->AddComponent<engine::Animator>();
            AddRig<BobRig>(*moves, rig, BobRig::Settings{});
            AddRig<SitRig>(*moves, rig, SitRig::Settings{});
            AddRig<ShakeRig>(*moves, rig, RigCue::BoolTurnsTrue("Angry"),
                             ShakeRig::Settings{.degrees = 10, .swings = 4, .seconds = 0.6f});
            auto* catLook = rig->AddComponent<CatLook>();
            catLook->standard = Art::Get(look + "standard");
            catLook->reading = Art::Get(look + "reading");
            catLook->waving = Art::Get(look + "waving");
            engine::BoxCollider2D* body = root->AddComponent<engine::BoxCollider2D>();
            body->size = {9, 13};
            body->offset = {0, 6.5f};

            // 1: the eating rig, shown while eating.
            GameObject* eating = MakeSprite("Eating Rig", look + "eating", {}, 0, root);
            SortByHeight(*eating, "Customer", true);
            // A small hop as it chews, while "Eating" is set.
            AddRig<BobRig>(*eating->AddComponent<engine::Animator>(), eating,
                           BobRig::Settings{.movingBool = "Eating", .height = 0.35f, .hopsPerSecond = 4});
            eating->SetActive(false);

            // 2: the anger symbol over the head.
            GameObject* anger = MakeSprite("Anger Symbol", "effect/anger", {4.5f, 14, 0}, 0, root);
            SortByHeight(*anger, "Angry Symbol", true);
            anger->SetActive(false);

            // 3: the thought bubble, above and to the side; shown once seated.
            GameObject* bubble = MakeSprite("Thought Bubble", "bubble/reading", {6, 17, 0}, 0, root);
            SortByHeight(*bubble, "Thought Bubble", true);
            // A tap while the cat still reads shakes its menu: not ready yet. Once it is ready to
            // order ("Ready"), the bubble rocks like a waving paw until the order is taken.
            auto* thinking = bubble->AddComponent<engine::Animator>();
            AddRig<ShakeRig>(*thinking, bubble, RigCue::Trigger("NotReady"),
                             ShakeRig::Settings{.degrees = 14, .swings = 3, .seconds = 0.5f});
            AddRig<WaveRig>(*thinking, bubble,
                            WaveRig::Settings{.wavingBool = "Ready", .degrees = 8, .wavesPerSecond = 1.5f});
            bubble->AddComponent<ThoughtBubble>()->readyToOrderSprite = Art::Get("bubble/ready");
            AddBoxCollider(*bubble, 0.9f);
            bubble->transform.localScale = {phone, phone, 1};  // about its slot, where the dish goes
            bubble->SetActive(false);

            // 4: a soft shadow under the feet (the slot ellipse, darkened).
            GameObject* shadow = MakeSprite("Shadow", "counter/slot", {0, 0.2f, 0}, 0, root);
            shadow->transform.localScale = {2.2f, 1.6f, 1};
            SpriteOf(*shadow)->color = engine::Color::Hex(0x3a2418, 0.28f);
            auto* behind = shadow->AddComponent<DrawBehind>();
            behind->target = SpriteOf(*rig);

            // 5: the patience meter over the head, a little away from the bubble's side and drawn
            // over the bubble's edge (under the dish in it), so the bubble never hides the bar;
            // hidden once eating starts.
            GameObject* meter = MakeSprite("Patience", "effect/patience/track", {-1.2f * phone, 16.5f, 0}, 0, root);
            meter->transform.localScale = {phone, phone, 1};
            auto drawOverBubble = [bubble](GameObject& part, int offset) {
              auto* order = part.AddComponent<DrawBehind>();
              order->target = SpriteOf(*bubble);
              order->offset = offset;
            };
            drawOverBubble(*meter, 3);
            auto* patience = meter->AddComponent<PatienceMeter>();
            GameObject* fill =
                MakeSprite("Patience Fill", "effect/patience/bar", {-patience->fillLeft, 0, 0}, 0, meter);
            drawOverBubble(*fill, 4);
            patience->fill = fill;
            patience->cueLeft = 3.4f * phone;

            // 6: the patience level's badge on the meter's left end (colour-safe cues); no
            // picture until the cues are on.
            GameObject* badge = MakeSprite("Patience Cue", engine::SpriteRef{}, {-3.4f * phone, 16.5f, 0}, 0, root);
            badge->transform.localScale = {phone, phone, 1};
            SpriteOf(*badge)->enabled = false;
            drawOverBubble(*badge, 5);
            patience->cue = SpriteOf(*badge);
            return root;
          }};
}

engine::Template DishTemplate(int cafe, int dish, int range) {
  const std::string art = "dish/" + std::to_string(cafe) + "/" + std::to_string(dish);
  return {
      art, [art, range] {
        GameObject* root = MakeSprite("Dish", art, {}, 0);
        SortByHeight(*root, "Food", true)->enabled = false;  // the kitchen turns it on at the counter
        auto* food = root->AddComponent<FoodItem>();
        food->range = range;
        food->steamTime = 3;
        root->AddComponent<DishCue>();
        Feedback(*root, 0.3f, 0.15f);
        AddCircleCollider(*root, 1.1f);
        root->transform.localScale = {PhoneSize::Scale(), PhoneSize::Scale(), 1};
        engine::ParticleEmitter* steam = MakeParticles("Steam", ParticlePreset::STEAM, {0, 2, 0}, 300, root);
        food->steam = steam->gameObject;
        return root;
      }};
}

engine::Template MoneyTemplate() {
  return {"Money", [] {
            GameObject* root = MakeSprite("Money", "money/1", {}, 0);
            SortByHeight(*root, "Money", true);
            auto* money = root->AddComponent<Money>();
            money->highTip = Art::Get("money/2");
            money->medTip = Art::Get("money/1");
            money->lowTip = Art::Get("money/0");
            money->collectEffectDelay = 1.2f;
            money->collectEffect = {
                "Collected", [] {
                  GameObject* pill = MakeSprite("Collected", "money/label", {}, 400);
                  MakeLabel("$", {0, 0.1f, 0}, 2.6f, engine::Color::Hex(0x3f6b2c), 401, pill);
                  return pill;
                }};
            Feedback(*root, 0.3f, 0.15f);
            AddCircleCollider(*root, 1.2f);
            root->transform.localScale = {PhoneSize::Scale(), PhoneSize::Scale(), 1};
            return root;
          }};
}

engine::Template TicketTemplate() {
  return {"Ticket", [] {
            // The ticket rail is drawn at 50, so the order from back to front is rail, paper at
            // 59, dish picture at 60. The paper is a child and travels with the ticket.
            GameObject* root = MakeSprite("Ticket", "ticket", {}, 60);
            root->AddComponent<Ticket>();
            // The dish picture on the ticket is the ticket's own sprite; the paper sits behind it.
            MakeSprite("Paper", "ticket", {}, 59, root);
            return root;
          }};
}

engine::Template MoneyGlitterTemplate() {
  return {"Money Glitter", [] {
            // Drawn at 500, over the collected pill's 400 and 401, with its trail one step behind
            // the coin at 499.
            GameObject* root = MakeSprite("Money Glitter", "money/coin", {}, 500);
            root->AddComponent<MoneyGlitter>();
            engine::ParticleEmitter* trail = MakeParticles("Trail", ParticlePreset::SPARKLE, {}, 499, root);
            // Unlike the dish's steam, the trail is switched on as it is built, so a coin sparkles
            // without another component having to start it. The sparkles shrink from 1.6 to 0.4, a
            // quarter of their first size.
            trail->emitting = true;
            trail->emitRate = 14;
            trail->startSize = 1.6f;
            trail->endSize = 0.4f;
            return root;
          }};
}

}  // namespace cafe
