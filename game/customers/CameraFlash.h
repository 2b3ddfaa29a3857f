// Switches a customer's two flash effects with its rigs: the eating rig's flash while it eats,
// the standard rig's flash again once it has finished. Before the first meal the flashes stay as
// the template has them.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace cafe {

class Customer;

class CameraFlash : public engine::Component {
 public:
  void Start() override;   // the customer on the same object
  void Update() override;  // follows EATING and EATINGFINISH

  engine::Ref<engine::GameObject> standardFlash;  // template data: the standard rig's flash
  engine::Ref<engine::GameObject> eatingFlash;    // template data: the eating rig's flash
  engine::Ref<Customer> customer;
};

}  // namespace cafe
