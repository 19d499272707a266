#pragma once
// The component registry: every component type registers its designer-set fields and its
// scene-callable operations by name, so scene and template files can create components, set
// their values and bind controls to operations.
//
//   // in levelcontroller.cpp
//   LS_COMPONENT(LevelController) {
//       t.Field("sceneIndex", &LevelController::sceneIndex);
//       t.Field("Player", &LevelController::Player);        // Handle<GameObject>: "@Player"
//       t.Op("isEndLevel", &LevelController::isEndLevel);
//   }
//
// Field values in files: numbers, strings, bools, [x, y] vectors, "#RRGGBB(AA)" colours,
// references "@Name", "@Parent/Child" or "@?Name" (optional: empty when absent), "@Name:Type"
// for a component of another type, template names for TemplateRef, arrays for vectors, and
// objects for registered records.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/json_reader.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/name_check.h"

namespace ls {

/// A reference to a template file in assets/templates by name ("zombie1"). Empty = none.
struct TemplateRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const TemplateRef&) const = default;
};

/// Where a value is being read from, for errors, and the references still to resolve.
/// file and path (entries: "objects[3] 'Player'", "Weapon", "speed") name the place; Fail throws
/// "file: objects[3] 'Player' > Weapon > speed: message".
class LoadContext : public JsonPath {
  public:
    /// The assets folder of the load ("" for values that come from no file, such as call arguments);
    /// template references are checked against its templates.
    std::string assetDir;
    /// Objects created by this load, in load order (names resolve here first).
    std::vector<GameObject*> objects;
    /// Reference assignments run after every object of the load exists.
    std::vector<std::function<void()>> deferred;

    /// Resolves "@Name" / "@A/B" / "@?Name"; nullptr for a missing optional reference, throws
    /// for a missing required one.
    GameObject* ResolveObject(const std::string& ref) const;
};

/// Reads a JSON value into a field of type T; throws ContentError through ctx on a bad value.
template <class T, class = void>
struct FieldCodec;

#define LS_DECLARE_CODEC(T)                                        \
    template <>                                                    \
    struct FieldCodec<T> {                                         \
        static void Read(const Json& j, T& out, LoadContext& ctx); \
    };
LS_DECLARE_CODEC(int)
LS_DECLARE_CODEC(float)
LS_DECLARE_CODEC(double)
LS_DECLARE_CODEC(bool)
LS_DECLARE_CODEC(std::string)
LS_DECLARE_CODEC(Vec2)
LS_DECLARE_CODEC(Color)
LS_DECLARE_CODEC(TemplateRef)
LS_DECLARE_CODEC(Json)
#undef LS_DECLARE_CODEC

/// Object references: resolved after the whole load exists.
template <>
struct FieldCodec<Handle<GameObject>> {
    static void Read(const Json& j, Handle<GameObject>& out, LoadContext& ctx);
};

/// Component references: "@Obj" takes the first T on Obj, "@Obj:Type" a named type.
Component* ResolveComponentRef(const Json& j, LoadContext& ctx, std::type_index want,
                               const std::function<bool(Component*)>& isWanted);

template <class T>
struct FieldCodec<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void Read(const Json& j, Handle<T>& out, LoadContext& ctx);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& out, LoadContext& ctx);
};

/// Enums are read as their integer value.
template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(const Json& j, T& out, LoadContext& ctx) {
        int v = 0;
        FieldCodec<int>::Read(j, v, ctx);
        out = static_cast<T>(v);
    }
};

struct FieldInfo {
    std::string name;
    std::function<void(void* target, const Json&, LoadContext&)> read;
};

/// A plain record type (e.g. a sound entry) whose fields a file sets as a JSON object.
struct RecordInfo {
    std::string name;
    std::map<std::string, FieldInfo> fields;
};

/// Checks the names a field holds (one, or a list) against their kind.
inline void CheckNames(NameKind kind, const std::string& name, const JsonPlace& at) {
    CheckName(kind, name, at);
}
inline void CheckNames(NameKind kind, const std::vector<std::string>& names, const JsonPlace& at) {
    for (auto& n : names) CheckName(kind, n, at);
}

template <class R>
class RecordBuilder {
  public:
    explicit RecordBuilder(RecordInfo& info) : info_(info) {}
    /// A field naming a sprite, sound, font ... that must exist when the file loads.
    template <class F>
    RecordBuilder& Field(const std::string& name, F R::*member, NameKind kind) {
        info_.fields[name] = {name, [member, kind](void* t, const Json& j, LoadContext& ctx) {
                                  F& out = static_cast<R*>(t)->*member;
                                  FieldCodec<F>::Read(j, out, ctx);
                                  CheckNames(kind, out, ctx);
                              }};
        return *this;
    }
    template <class F>
    RecordBuilder& Field(const std::string& name, F R::*member) {
        info_.fields[name] = {name, [member](void* t, const Json& j, LoadContext& ctx) {
                                  FieldCodec<F>::Read(j, static_cast<R*>(t)->*member, ctx);
                              }};
        return *this;
    }

  private:
    RecordInfo& info_;
};

/// Registered record types by C++ type.
std::map<std::type_index, RecordInfo>& RecordTypes();
void ReadRecord(const RecordInfo& info, void* target, const Json& j, LoadContext& ctx);

template <class R>
struct RecordRegistrar {
    explicit RecordRegistrar(const char* name, void (*fill)(RecordBuilder<R>&)) {
        auto& info = RecordTypes()[typeid(R)];
        info.name = name;
        RecordBuilder<R> b(info);
        fill(b);
    }
};

template <class T>
struct IsSpecialField : std::false_type {};
template <class T>
struct IsSpecialField<Handle<T>> : std::true_type {};
template <class T>
struct IsSpecialField<std::vector<T>> : std::true_type {};

/// Record fields: any other class type, registered with LS_RECORD.
template <class T>
struct FieldCodec<
    T, std::enable_if_t<std::is_class_v<T> && !IsSpecialField<T>::value && !std::is_same_v<T, std::string> &&
                        !std::is_same_v<T, Vec2> && !std::is_same_v<T, Color> &&
                        !std::is_same_v<T, TemplateRef> && !std::is_same_v<T, Json>>> {
    static void Read(const Json& j, T& out, LoadContext& ctx) {
        auto it = RecordTypes().find(typeid(T));
        if (it == RecordTypes().end()) ctx.Fail("this field's record type is not registered");
        ReadRecord(it->second, &out, j, ctx);
    }
};

struct OpInfo {
    std::string name;
    bool takesArgument = false;
    std::function<void(Component&, const Json& arg)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    uint16_t hooks = Component::kAllHooks;  ///< the Component::Hook bodies the type gives
    std::function<std::unique_ptr<Component>()> create;
    std::map<std::string, FieldInfo> fields;
    std::map<std::string, OpInfo> ops;
    const FieldInfo* FindField(const std::string& n) const {
        auto it = fields.find(n);
        return it == fields.end() ? nullptr : &it->second;
    }
    const OpInfo* FindOp(const std::string& n) const {
        auto it = ops.find(n);
        return it == ops.end() ? nullptr : &it->second;
    }
};

class Registry {
  public:
    static Registry& Get();
    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    TypeInfo& Add(const std::string& name, std::type_index type);
    const std::map<std::string, std::unique_ptr<TypeInfo>>& All() const { return byName_; }

  private:
    std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
};

Json ArgFromString(const std::string& s);

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    /// A designer-set field.
    template <class F, class C>
    TypeBuilder& Field(const std::string& name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields[name] = {name, [member](void* t, const Json& j, LoadContext& ctx) {
                                  FieldCodec<F>::Read(j, static_cast<T*>(static_cast<Component*>(t))->*member,
                                                      ctx);
                              }};
        return *this;
    }
    /// A field naming a sprite, sound, font ... that must exist when the file loads.
    template <class F, class C>
    TypeBuilder& Field(const std::string& name, F C::*member, NameKind kind) {
        static_assert(std::is_base_of_v<C, T>);
        info_.fields[name] = {name, [member, kind](void* t, const Json& j, LoadContext& ctx) {
                                  F& out = static_cast<T*>(static_cast<Component*>(t))->*member;
                                  FieldCodec<F>::Read(j, out, ctx);
                                  CheckNames(kind, out, ctx);
                              }};
        return *this;
    }
    /// A field read by a custom function (derived values, legacy spellings).
    TypeBuilder& Field(const std::string& name, std::function<void(T&, const Json&, LoadContext&)> fn) {
        info_.fields[name] = {name, [fn](void* t, const Json& j, LoadContext& ctx) {
                                  fn(*static_cast<T*>(static_cast<Component*>(t)), j, ctx);
                              }};
        return *this;
    }
    /// An operation without argument, callable from bound controls.
    template <class C>
    TypeBuilder& Op(const std::string& name, void (C::*fn)()) {
        info_.ops[name] = {name, false, [fn](Component& c, const Json&) { (static_cast<T&>(c).*fn)(); }};
        return *this;
    }
    /// An operation with one argument (int, float, bool or string).
    template <class C, class A>
    TypeBuilder& Op(const std::string& name, void (C::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        info_.ops[name] = {name, true, [fn, name](Component& c, const Json& j) {
                               Arg a{};
                               LoadContext ctx;
                               ctx.file = "call";
                               ctx.path = {name};
                               FieldCodec<Arg>::Read(j, a, ctx);
                               (static_cast<T&>(c).*fn)(a);
                           }};
        return *this;
    }

  private:
    TypeInfo& info_;
};

// True unless T's member `m` is plainly Component's own empty one. A member the type declares
// out of reach (private) or overloads counts as its own.
#define LS_OWN_HOOK(T, m, Sig)                                         \
    [] {                                                               \
        if constexpr (requires { &T::m; })                             \
            return !std::is_same_v<decltype(&T::m), Sig Component::*>; \
        else                                                           \
            return true;                                               \
    }()

/// The per-step hooks (Component::Hook) that component type T gives a body of its own.
template <class T>
constexpr uint16_t OwnHooks() {
    using Plain = void();
    using Contact = void(Collider2D*);
    using Hit = void(const Collision2D&);
    uint16_t h = 0;
    h |= LS_OWN_HOOK(T, FixedUpdate, Plain) ? Component::kFixedUpdate : 0;
    h |= LS_OWN_HOOK(T, Update, Plain) ? Component::kUpdate : 0;
    h |= LS_OWN_HOOK(T, LateUpdate, Plain) ? Component::kLateUpdate : 0;
    h |= LS_OWN_HOOK(T, OnTriggerEnter2D, Contact) ? Component::kTriggerEnter : 0;
    h |= LS_OWN_HOOK(T, OnTriggerStay2D, Contact) ? Component::kTriggerStay : 0;
    h |= LS_OWN_HOOK(T, OnTriggerExit2D, Contact) ? Component::kTriggerExit : 0;
    h |= LS_OWN_HOOK(T, OnCollisionEnter2D, Hit) ? Component::kCollisionEnter : 0;
    h |= LS_OWN_HOOK(T, OnCollisionStay2D, Hit) ? Component::kCollisionStay : 0;
    h |= LS_OWN_HOOK(T, OnCollisionExit2D, Hit) ? Component::kCollisionExit : 0;
    return h;
}
#undef LS_OWN_HOOK

template <class T>
struct ComponentRegistrar {
    ComponentRegistrar(const char* name, void (*fill)(TypeBuilder<T>&)) {
        auto& info = Registry::Get().Add(name, typeid(T));
        info.hooks = OwnHooks<T>();
        info.create = [] { return std::unique_ptr<Component>(new T()); };
        TypeBuilder<T> b(info);
        if (fill) fill(b);
    }
};

/// Calls op on component c with an argument (null when the op takes none). Throws ContentError
/// for an unknown op.
void CallOperation(Component& c, const std::string& op, const Json& arg);

// --- template bodies ----------------------------------------------------------------------------

template <class T>
void FieldCodec<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>>::Read(const Json& j,
                                                                                    Handle<T>& out,
                                                                                    LoadContext& ctx) {
    Handle<T>* slot = &out;
    std::vector<std::string> where = ctx.path;
    ctx.deferred.push_back([slot, j, where, &ctx] {
        auto saved = ctx.path;
        ctx.path = where;
        Component* r = ResolveComponentRef(j, ctx, typeid(T),
                                           [](Component* x) { return dynamic_cast<T*>(x) != nullptr; });
        ctx.path = saved;
        *slot = Handle<T>(dynamic_cast<T*>(r));
    });
}

template <class T>
void FieldCodec<std::vector<T>>::Read(const Json& j, std::vector<T>& out, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected an array");
    out.clear();
    out.resize(j.size());  // sized once: deferred references point into it
    for (size_t i = 0; i < j.size(); ++i) {
        ctx.path.push_back("[" + std::to_string(i) + "]");
        FieldCodec<T>::Read(j[i], out[i], ctx);
        ctx.path.pop_back();
    }
}

}  // namespace ls

#ifndef LS_CAT
#define LS_CAT2(a, b) a##b
#define LS_CAT(a, b) LS_CAT2(a, b)
#endif
/// Registers component type T under its own name; the block after it fills in fields and ops.
#define LS_COMPONENT(T)                                                            \
    static void LS_CAT(lsFill_, T)(::ls::TypeBuilder<T> & t);                      \
    static ::ls::ComponentRegistrar<T> LS_CAT(lsReg_, T)(#T, &LS_CAT(lsFill_, T)); \
    static void LS_CAT(lsFill_, T)([[maybe_unused]] ::ls::TypeBuilder<T> & t)
/// Registers component type T under another name (when the C++ name would clash).
#define LS_COMPONENT_NAMED(T, NAME)                                                  \
    static void LS_CAT(lsFill_, T)(::ls::TypeBuilder<T> & t);                        \
    static ::ls::ComponentRegistrar<T> LS_CAT(lsReg_, T)(NAME, &LS_CAT(lsFill_, T)); \
    static void LS_CAT(lsFill_, T)([[maybe_unused]] ::ls::TypeBuilder<T> & t)
/// Registers a record type R for record fields and arrays of records.
#define LS_RECORD(R)                                                                  \
    static void LS_CAT(lsFillRec_, R)(::ls::RecordBuilder<R> & t);                    \
    static ::ls::RecordRegistrar<R> LS_CAT(lsRegRec_, R)(#R, &LS_CAT(lsFillRec_, R)); \
    static void LS_CAT(lsFillRec_, R)([[maybe_unused]] ::ls::RecordBuilder<R> & t)

// Fields and operations that files name exactly as the members are named, several to a line, inside
// an LS_COMPONENT or LS_RECORD block:
//     LS_FIELDS(Slider, minValue, maxValue, value);  // t.Field("minValue", &Slider::minValue); ...
//     LS_OPS(CountEnemy, ImReadyToPlay, NextLevel);   // t.Op("ImReadyToPlay", &CountEnemy::...); ...
// Fields under another name, or read by a function, keep their own t.Field line.
#define LS_PARENS ()
#define LS_EXPAND(...) LS_EXPAND3(LS_EXPAND3(LS_EXPAND3(LS_EXPAND3(__VA_ARGS__))))
#define LS_EXPAND3(...) LS_EXPAND2(LS_EXPAND2(LS_EXPAND2(LS_EXPAND2(__VA_ARGS__))))
#define LS_EXPAND2(...) LS_EXPAND1(LS_EXPAND1(LS_EXPAND1(LS_EXPAND1(__VA_ARGS__))))
#define LS_EXPAND1(...) __VA_ARGS__
#define LS_EACH_MEMBER(VERB, C, m, ...) \
    t.VERB(#m, &C::m) __VA_OPT__(; LS_EACH_MEMBER_AGAIN LS_PARENS(VERB, C, __VA_ARGS__))
#define LS_EACH_MEMBER_AGAIN() LS_EACH_MEMBER
/// Registers designer fields named as their members.
#define LS_FIELDS(C, ...) LS_EXPAND(LS_EACH_MEMBER(Field, C, __VA_ARGS__))
/// Registers scene-callable operations named as their member functions.
#define LS_OPS(C, ...) LS_EXPAND(LS_EACH_MEMBER(Op, C, __VA_ARGS__))
