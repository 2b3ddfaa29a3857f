/*
 * Turns the mouse state into presses, drags and clicks, and paints the widgets. Both jobs rest on
 * one ordered list, built afresh for each call: drawing walks it forwards, the pointer search
 * backwards, so the element seen on top is asked first. A press is remembered between frames in
 * pressedButton or draggedSlider, one or the other, and a release clears both.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/HitTest.h"
#include "engine/core/World.h"
#include "engine/render/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiFocus.h"
#include "engine/ui/UiImage.h"

namespace engine {
namespace {

Ref<Button> pressedButton;
Ref<Slider> draggedSlider;

// A parent goes in before its children, which puts children on top. An inactive object drops its
// whole subtree, while a disabled element is left out alone and its children are still visited.
void Collect(GameObject& object, std::vector<UiElement*>& out) {
  if (!object.ActiveSelf() || object.IsPendingRemoval()) return;
  for (const auto& component : object.Components()) {
    if (auto* element = dynamic_cast<UiElement*>(component.get()); element && element->enabled)
      out.push_back(element);
  }
  for (Transform* child : object.transform.Children()) Collect(*child->gameObject, out);
}

// Does this element take the pointer at this point?
bool Takes(const UiElement& element, Vector2 screen) {
  // The opacity threshold applies only to an image on the button's own object; a child of the
  // button is judged by its hit test alone.
  if (!element.raycastTarget || !element.HitTest(screen)) return false;
  const Button* button = element.gameObject->GetComponent<Button>();
  if (button && button->enabled && button->alphaHitTestMinimumThreshold > 0) {
    if (const auto* image = dynamic_cast<const UiImage*>(&element)) {
      // With a threshold of 0.5, a pixel of alpha 51 gives 0.2, so the search goes on to the
      // element below.
      return image->AlphaAt(screen) >= button->alphaHitTestMinimumThreshold;
    }
  }
  return true;
}

}  // namespace

std::vector<UiElement*> UiSystem::ElementsInDrawOrder() {
  std::vector<UiCanvas*> canvases;
  for (UiCanvas* canvas : World::Current().FindObjectsOfType<UiCanvas>()) {
    if (!canvas->enabled) continue;
    // A canvas inside another canvas is drawn as part of the outer one.
    const Transform* parent = canvas->transform->Parent();
    if (parent && parent->gameObject->GetComponentInParent<UiCanvas>()) continue;
    canvases.push_back(canvas);
  }
  std::stable_sort(canvases.begin(), canvases.end(), [](const UiCanvas* a, const UiCanvas* b) {
    // The serial number settles equal sorting orders, so the result does not hang on the order in
    // which the canvases were found.
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->Serial() < b->Serial();
  });
  std::vector<UiElement*> out;
  for (UiCanvas* canvas : canvases) Collect(*canvas->gameObject, out);
  return out;
}

UiElement* UiSystem::ElementAt(Vector2 screen) {
  const auto elements = ElementsInDrawOrder();
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (Takes(**it, screen)) return *it;
  }
  return nullptr;
}

void UiSystem::Install(Renderer* renderer) {
  PointerOverUi::SetAnswer([](int pointerId) {
    if (pointerId == PointerOverUi::kMouse) return IsOverUi(Input::mousePosition.XY());
    // Only the first finger plays; it is the one the game asks about.
    if (pointerId == 0 && Input::TouchCount() > 0) return IsOverUi(Input::PrimaryTouchPosition());
    return false;
  });
  // Each call adds another overlay, so install once per renderer or the UI is drawn twice.
  if (renderer) renderer->overlays.push_back([](Renderer& r) { Draw(r); });
}

void UiSystem::Reset() {
  // The flag has to be cleared while the reference still leads to the button; afterwards nothing
  // here could find it.
  if (Button* button = pressedButton.Get()) button->pressed_ = false;
  pressedButton.Reset();
  draggedSlider.Reset();
}

void UiSystem::ProcessInput() {
  const Vector2 pointer = Input::mousePosition.XY();
  if (Input::GetMouseButtonDown(0)) {
    // Drops a press whose release was not seen, so no earlier button keeps its pressed flag.
    Reset();
    if (UiElement* hit = ElementAt(pointer)) {
      // The hit element may be a label or handle, so the widget is looked for up the parents. A
      // slider wins over a button; one that is not interactable lets the button have the press.
      if (auto* slider = hit->gameObject->GetComponentInParent<Slider>(); slider && slider->interactable) {
        draggedSlider = slider;
      } else if (auto* button = hit->gameObject->GetComponentInParent<Button>();
                 button && button->enabled && button->interactable) {
        button->pressed_ = true;
        pressedButton = button;
      }
    }
  }
  if (Slider* slider = draggedSlider.Get()) {
    // Runs in the frame of the press too, so a plain tap sets the value. The pointer may leave the
    // slider without ending the drag.
    if (slider->IsActiveAndEnabled() && slider->interactable) slider->SetValue(slider->ValueAt(pointer));
  }
  if (Input::GetMouseButtonUp(0)) {
    Button* button = pressedButton.Get();
    // A click is a press and a release on the same button; sliding off it cancels.
    if (button) {
      button->pressed_ = false;
      UiElement* hit = ElementAt(pointer);
      if (hit && hit->gameObject->GetComponentInParent<Button>() == button && button->IsActiveAndEnabled()) {
        // Keep this the last use of the raw pointer: a click handler may change the page the
        // button belongs to.
        button->Click();
      }
    }
    pressedButton.Reset();
    draggedSlider.Reset();
  }
  UiFocus::ProcessKeys();
}

void UiSystem::Draw(Renderer& renderer) {
  for (UiElement* element : ElementsInDrawOrder()) element->Draw(renderer);
  UiFocus::Draw(renderer);
}

}  // namespace engine
