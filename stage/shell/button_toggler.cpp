/*
 * Swaps two scene objects; a toggle looks only at the active one, so a pair both shown or both
 * hidden also ends with just one shown.
 */
#include "stage/shell/button_toggler.h"

namespace tv {

void ButtonToggler::Toggle() {
  bool active_shown = ActiveObject && ActiveObject->ActiveSelf();
  if (DefaultObject) DefaultObject->SetActive(active_shown);
  if (ActiveObject) ActiveObject->SetActive(!active_shown);
}

void ButtonToggler::Activate() {
  if (DefaultObject) DefaultObject->SetActive(false);
  if (ActiveObject) ActiveObject->SetActive(true);
}

void ButtonToggler::Passivate() {
  if (DefaultObject) DefaultObject->SetActive(true);
  if (ActiveObject) ActiveObject->SetActive(false);
}

}  // namespace tv
