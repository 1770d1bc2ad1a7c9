#include "engine/core/kinds.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_demo.h"
#include "engine/ui/widgets.h"

namespace engine {

void RegisterUiKinds() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterEnum<CanvasRenderMode>("CanvasRenderMode", {{"ScreenSpace", 0}, {"WorldSpace", 1}});
  RegisterEnum<FillMethod>("FillMethod",
                           {{"None", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"Radial360", 3}});
  RegisterEnum<TextAlign>("TextAlign", {{"Left", 0}, {"Center", 1}, {"Right", 2}});
  RegisterEnum<VerticalAlign>("VerticalAlign", {{"Top", 0}, {"Middle", 1}, {"Bottom", 2}});

  Register<Canvas>("Canvas")
      .Base<Component>()
      .Field("renderMode", &Canvas::renderMode)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("sortingOrder", &Canvas::sortingOrder);
  Register<RectTransform>("RectTransform")
      .Base<Component>()
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta)
      .Field("size", &RectTransform::sizeDelta);
  Register<CanvasGroup>("CanvasGroup")
      .Base<Component>()
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .Field("blocksTouches", &CanvasGroup::blocksRaycasts)
      .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  Register<Graphic>("Graphic")
      .Base<Component>()
      .Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget);
  Register<Text>("Text")
      .Base<Graphic>()
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("verticalAlignment", &Text::verticalAlignment)
      .Field("wrap", &Text::wrap)
      .Method("SetText", &Text::SetText);
  Register<Image>("Image")
      .Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillAmount", &Image::fillAmount)
      .Field("fillFromEnd", &Image::fillFromEnd)
      .Method("SetFillAmount", &Image::SetFillAmount);
  Register<ProgressBar>("ProgressBar")
      .Base<Component>()
      .Field("value", &ProgressBar::value)
      .Field("fillImage", &ProgressBar::fillImage)
      .Field("backgroundColor", &ProgressBar::backgroundColor)
      .Field("fillColor", &ProgressBar::fillColor)
      .Method("SetValue", &ProgressBar::SetValue);
  Register<Button>("Button")
      .Base<Component>()
      .Field("interactable", &Button::interactable)
      .Field("targetGraphic", &Button::targetGraphic)
      .Field("normalColor", &Button::normalColor)
      .Field("pressedColor", &Button::pressedColor)
      .Field("disabledColor", &Button::disabledColor)
      .Field("onPress", &Button::onPress)
      .Field("onRelease", &Button::onRelease)
      .Field("onClick", &Button::onClick)
      .Method("Press", &Button::Press)
      .Method("Release", &Button::Release)
      .Method("Click", &Button::Click);
  Register<UiDemoCounter>("UiDemoCounter")
      .Base<Component>()
      .Field("count", &UiDemoCounter::count)
      .Field("goal", &UiDemoCounter::goal)
      .Field("label", &UiDemoCounter::label)
      .Field("radial", &UiDemoCounter::radial)
      .Field("bar", &UiDemoCounter::bar)
      .Field("message", &UiDemoCounter::message)
      .Method("Count", &UiDemoCounter::Count)
      .Method("Add", &UiDemoCounter::Add)
      .Method("SetProgress", &UiDemoCounter::SetProgress)
      .Method("SetMessage", &UiDemoCounter::SetMessage)
      .Method("Toggle", &UiDemoCounter::Toggle)
      .Method("Target", &UiDemoCounter::Target)
      .Method("ResetCount", &UiDemoCounter::ResetCount);
}

}  // namespace engine
