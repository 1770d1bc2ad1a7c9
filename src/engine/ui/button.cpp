/*
 * Turns the bindings written in content into checked calls on components, and runs a button's
 * lists of them. Reading a binding looks up its kind and method by name, converts the constant to
 * the type that the method takes, and marks the binding valid once the target object is resolved
 * and has the component. Press, Release and Click then walk their lists and invoke each binding.
 * Invoke looks the kind, method and component up again, because the target may have changed or
 * gone since the load.
 */
#include "engine/ui/button.h"

#include "engine/core/fields.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {
std::string Describe(const UiBinding& b) {
  return b.kind + "." + b.method;
}

std::string MethodList(const KindInfo& k) {
  std::string out;
  // Walks from the kind up through its bases, so inherited methods are listed after the kind's
  // own.
  for (const KindInfo* p = &k; p; p = p->base)
    for (const MethodInfo& m : p->methods) out += (out.empty() ? "" : ", ") + m.name;
  return out.empty() ? "none" : out;
}

Component* FindOfKind(const SceneObject& o, const KindInfo& k) {
  // The first match in component order wins, and a component of a derived kind matches too.
  // Disabled components count; removed ones do not.
  for (const auto& c : o.Components())
    if (!c->IsRemoved() && c->Kind().IsA(k)) return c.get();
  return nullptr;
}

// Reads the constant argument for a method taking `type`; false (reported) when it does not fit.
bool ReadArgument(UiBinding& out, const Json* a, const MethodInfo& m, ContentContext& ctx) {
  const std::string what = "method " + Describe(out);
  // A JSON null is treated like a missing key, so "arg": null suits a method without an argument.
  bool absent = !a || a->is_null();
  auto wrong = [&](const char* expected) {
    ctx.Error(what + " takes " + expected + ", found " +
              (a ? detail::JsonTypeName(*a) : std::string("no argument")));
    return false;
  };
  switch (m.arg) {
    case ArgType::None:
      if (!absent) return wrong("no argument");
      out.argument = {};
      return true;
    case ArgType::Bool:
      if (absent || !a->is_boolean()) return wrong("a boolean");
      out.argument = a->get<bool>();
      return true;
    case ArgType::Int:
    case ArgType::Enum:
      // Enum arguments are written as integers too; a string with the enumerator's name is
      // refused.
      if (!absent && (a->is_number_integer() || a->is_number_unsigned())) {
        out.argument = a->get<int>();
        return true;
      }
      // Accepts whole numbers written with a decimal point: 2.0 becomes 2, while 2.5 falls through
      // to the error.
      if (!absent && a->is_number_float() && a->get<double>() == std::floor(a->get<double>())) {
        out.argument = static_cast<int>(a->get<double>());
        return true;
      }
      return wrong("an integer");
    case ArgType::Float:
      if (absent || !a->is_number()) return wrong("a number");
      out.argument = a->get<float>();
      return true;
    case ArgType::String:
      if (absent || !a->is_string()) return wrong("a string");
      out.argument = a->get<std::string>();
      return true;
    case ArgType::Object: {
      // Starts as a null reference, which already fixes the argument's type. The callback below
      // replaces it once the object is found; otherwise the method receives null.
      out.argument = ObjectRef();
      if (absent) return true;  // a null object is a valid constant
      // {"object": "path"} is unwrapped to its inner path; a plain string or an object with
      // "template" goes to the resolver whole.
      const Json* path = a;
      if (a->is_object() && a->contains("object"))
        path = &(*a)["object"];
      else if (!a->is_string() && !(a->is_object() && a->contains("template")))
        return wrong("an object path");
      UiBinding* target = &out;
      ctx.ResolveObject(*path, [target](SceneObject* o) {
        if (o) target->argument = ObjectRef(o);
      });
      return true;
    }
  }
  return wrong("a supported argument");
}
}  // namespace

void FieldCodec<UiBinding>::Read(UiBinding& out, const Json& v, ContentContext& ctx) {
  out = UiBinding{};
  // Stays false through every early return below; the resolve callback at the end is the one place
  // here that sets it.
  out.valid = false;
  if (!v.is_object())
    return ctx.Error("expected a binding {\"target\", \"kind\", \"method\", \"arg\"}, found " +
                     detail::JsonTypeName(v));
  for (auto it = v.begin(); it != v.end(); ++it) {
    const std::string& key = it.key();
    if (key != "target" && key != "kind" && key != "method" && key != "arg" && key != "argument")
      ctx.Error("unknown binding key \"" + key + "\" (target, kind, method, arg)");
  }
  // Returns an empty string after reporting. The caller goes on, so a binding that lacks its kind,
  // method and target gets all three errors in one load.
  auto text = [&](const char* key) -> std::string {
    auto it = v.find(key);
    if (it == v.end() || !it->is_string() || it->get<std::string>().empty()) {
      ctx.Push(key);
      ctx.Error(std::string("a binding needs a \"") + key + "\" string");
      ctx.Pop();
      return {};
    }
    return it->get<std::string>();
  };
  out.kind = text("kind");
  out.method = text("method");
  auto targetIt = v.find("target");
  if (targetIt == v.end() || targetIt->is_null()) {
    ctx.Push("target");
    ctx.Error("a binding needs a \"target\" object path");
    ctx.Pop();
    return;
  }
  // The lookups below need both names, and text() has already reported a missing one.
  if (out.kind.empty() || out.method.empty()) return;

  const KindInfo* kind = Kinds::Find(out.kind);
  if (!kind) {
    std::string near = Kinds::Nearest(out.kind);
    ctx.Push("kind");
    ctx.Error("unknown component kind \"" + out.kind + "\"" +
              (near.empty() ? "" : " (did you mean \"" + near + "\"?)"));
    ctx.Pop();
    return;
  }
  const MethodInfo* method = kind->FindMethod(out.method);
  if (!method) {
    ctx.Push("method");
    ctx.Error(out.kind + " has no method \"" + out.method + "\" callable by name (" +
              MethodList(*kind) + ")");
    ctx.Pop();
    return;
  }
  const Json* arg = v.contains("arg")        ? &v["arg"]
                    : v.contains("argument") ? &v["argument"]
                                             : nullptr;
  // "arg" wins when both spellings are present, and the error path names the key that was read.
  ctx.Push(v.contains("arg") ? "arg" : "argument");
  bool argOk = ReadArgument(out, arg, *method, ctx);
  ctx.Pop();
  if (!argOk) return;

  UiBinding* binding = &out;
  ContentContext* c = &ctx;
  std::string where = targetIt->dump();
  ctx.ResolveObject(*targetIt, [binding, c, kind, where](SceneObject* o) {
    if (!o) return;  // the loader reports the missing object
    // The kind was known above, but whether this object carries such a component can be told only
    // once the object is resolved.
    if (!FindOfKind(*o, *kind)) {
      c->Error("binding " + Describe(*binding) + ": object " + where + " has no " + kind->name +
               " component");
      return;
    }
    binding->target = o;
    binding->valid = true;
  });
}

void UiBinding::Invoke() const {
  // Silent, since the content error was already reported at load.
  if (!valid) return;
  SceneObject* o = target.Get();
  if (!o) {
    log::Warning("button binding " + Describe(*this) + ": the target object is gone");
    return;
  }
  const KindInfo* k = Kinds::Find(kind);
  const MethodInfo* m = k ? k->FindMethod(method) : nullptr;
  Component* c = k ? FindOfKind(*o, *k) : nullptr;
  // An unknown kind leaves c null as well, so it is reported as a missing component.
  if (!m || !c) {
    log::Warning("button binding " + Describe(*this) + ": \"" + o->Name() + "\" has no " +
                 (c ? "such method" : "such component"));
    return;
  }
  m->call(*c, argument);
}

namespace {
void RunAll(const std::vector<UiBinding>& list) {
  // Index-based: a bound method may edit the button it was called from.
  for (size_t i = 0; i < list.size(); ++i) {
    // The copy keeps the names and the argument alive during the call even if the method changes
    // the list; size() is read again on each pass for the same reason.
    UiBinding b = list[i];
    b.Invoke();
  }
}
}  // namespace

// Runs the list and nothing else: interactable is not checked and the pressed state is not
// touched. Release and Click work alike, so Click alone does not run onPress or onRelease.
void Button::Press() {
  RunAll(onPress);
}
void Button::Release() {
  RunAll(onRelease);
}
void Button::Click() {
  RunAll(onClick);
}

// Press, Release and Click are registered as methods, so a binding of one button can name another
// button's Click.
void Button::Describe() {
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
}

}  // namespace engine
