// The VMC area: the sender with its OSC client, and the VMC panel (address
// and port fields, send and stop, save and reset). The panel is the panel
// shell's VMC panel when the shell has none of its own.
#include "app/app_scene.h"
#include "app/ui_build.h"
#include "platform/ui.h"
#include "stage/characters/app_static.h"
#include "stage/vmc/osc_client_component.h"
#include "stage/shell/panel_switcher.h"
#include "stage/vmc/sample_bones_send_bundle.h"

namespace tv::app {

namespace {

// The scene's start values of the OSC client; they are also what Reset
// brings back.
constexpr const char* kStartAddress = "127.0.0.1";
constexpr int kStartPort = 39539;

}  // namespace

void BuildVmc(AppContext& ctx) {
  Scene& scene = ctx.scene;

  SceneObject* obj = scene.CreateObject("VmcSender");
  obj->AddComponent<OscClientComponent>(kStartAddress, kStartPort);
  auto* sender = obj->AddComponent<SampleBonesSendBundle>();  // takes the client on its object

  SceneObject* panelObj = CenterPanel(scene, ctx.canvas, "VmcPanel", "VMC", 300.0f);
  Transform* p = panelObj->GetTransform();

  Add<Text>(scene, "AddressLabel", p, "Address");
  auto* address = Add<InputField>(scene, "Address", p);
  address->placeholder = kStartAddress;
  address->BindEndEdit("SampleBonesSendBundle.UpdateAddressFromInputField", sender,
                       &SampleBonesSendBundle::UpdateAddressFromInputField);
  sender->AddressField = address;

  Add<Text>(scene, "PortLabel", p, "Port");
  auto* port = Add<InputField>(scene, "Port", p);
  port->contentType = InputField::ContentType::IntegerNumber;
  port->characterLimit = 5;
  port->BindEndEdit("SampleBonesSendBundle.UpdatePortFromInputField", sender,
                    &SampleBonesSendBundle::UpdatePortFromInputField);
  sender->PortField = port;

  auto* send = Add<Button>(scene, "Send", p, "Send");
  send->Bind("SampleBonesSendBundle.UpdateModel", sender, &SampleBonesSendBundle::UpdateModel);
  auto* stop = Add<Button>(scene, "Stop", p, "Stop");
  stop->Bind("SampleBonesSendBundle.RemoveModel", sender, &SampleBonesSendBundle::RemoveModel);
  stop->Owner()->SetActive(false);
  sender->SendButtonGO = send->Owner();
  sender->StopButtonGO = stop->Owner();

  Add<Button>(scene, "SaveAddress", p, "Save address")
      ->Bind("SampleBonesSendBundle.SaveAddress", sender, &SampleBonesSendBundle::SaveAddress);
  Add<Button>(scene, "SavePort", p, "Save port")
      ->Bind("SampleBonesSendBundle.SavePort", sender, &SampleBonesSendBundle::SavePort);
  Add<Button>(scene, "Reset", p, "Reset address and port")
      ->Bind("SampleBonesSendBundle.ResetAddressAndPort", sender, &SampleBonesSendBundle::ResetAddressAndPort);

  // Opening and closing go through the panel shell when it owns this panel.
  if (auto* shell = scene.FindObjectOfType<PanelSwitcher>(true); shell && !shell->VmcPanel)
    shell->VmcPanel = panelObj;
  Ref<SceneObject> panelRef(panelObj);
  auto show = [panelRef](bool flag) {
    PanelSwitcher* shell = AppStatic::PanelSwitcher.Get();
    if (shell && shell->VmcPanel.Get() == panelRef.Get())
      shell->HandleVmc(flag);
    else if (SceneObject* o = panelRef.Get())
      o->SetActive(flag);
  };
  Add<Button>(scene, "Close", p, "Close")->Bind("PanelSwitcher.HandleVmc", [show] { show(false); });
  Add<Button>(scene, "Vmc", ButtonBar(ctx, "VmcBar"), "VMC")->Bind("PanelSwitcher.HandleVmc", [show] { show(true); });
}

}  // namespace tv::app
