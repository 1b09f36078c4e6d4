#include "platform/content/field_json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/content/json.h"
#include "platform/core/strings.h"

namespace engine {
namespace {

class Reader {
 public:
  Reader(FieldReadContext& context, std::string& error) : context_(context), error_(error) {}

  bool Read(const Json& v, const TypeDesc& type, void* out, const std::string& where) {
    switch (type.kind) {
      case FieldKind::Int: return ReadInt(v, *static_cast<int*>(out), where);
      case FieldKind::Float: return ReadFloats(v, static_cast<float*>(out), 0, where);
      case FieldKind::Bool:
        if (!v.is_boolean()) return Fail(where, "expected true or false", v);
        *static_cast<bool*>(out) = v.get<bool>();
        return true;
      case FieldKind::String:
        if (!v.is_string()) return Fail(where, "expected a string", v);
        *static_cast<std::string*>(out) = v.get<std::string>();
        return true;
      case FieldKind::Enum: return ReadEnum(v, *type.enumInfo, *static_cast<int*>(out), where);
      case FieldKind::Vector2: return ReadFloats(v, &static_cast<Vector2*>(out)->x, 2, where);
      case FieldKind::Vector3: return ReadFloats(v, &static_cast<Vector3*>(out)->x, 3, where);
      case FieldKind::Vector4: return ReadFloats(v, &static_cast<Vector4*>(out)->x, 4, where);
      case FieldKind::Rect: return ReadFloats(v, &static_cast<Rect*>(out)->x, 4, where);
      case FieldKind::Quaternion: return ReadQuaternion(v, *static_cast<Quaternion*>(out), where);
      case FieldKind::Color: return ReadColor(v, *static_cast<Color*>(out), where);
      case FieldKind::Curve: return ReadCurve(v, *static_cast<AnimationCurve*>(out), where);
      case FieldKind::ObjectRef: return ReadRef(v, type.ref, *static_cast<RefBase*>(out), where);
      case FieldKind::Asset: return ReadAsset(v, type, out, where);
      case FieldKind::Struct: return ReadStruct(v, *type.structInfo, out, where);
      case FieldKind::List: return ReadList(v, type, out, where);
    }
    return Fail(where, "has a kind of value this reader does not know");
  }

 private:
  bool Fail(const std::string& where, const std::string& problem) {
    error_ = Concat("\"", where, "\": ", problem);
    return false;
  }
  bool Fail(const std::string& where, const std::string& expected, const Json& got) {
    return Fail(where, Concat(expected, ", got ", JsonKindName(got)));
  }

  bool ReadInt(const Json& v, int& out, const std::string& where) {
    if (v.is_number_unsigned()) {
      if (v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max()))
        return Fail(where, Concat("the number ", v.dump(), " does not fit in an int"));
      out = static_cast<int>(v.get<uint64_t>());
      return true;
    }
    if (!v.is_number_integer()) return Fail(where, "expected a whole number", v);
    const int64_t n = v.get<int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
      return Fail(where, Concat("the number ", n, " does not fit in an int"));
    out = static_cast<int>(n);
    return true;
  }

  bool ReadFloat(const Json& v, float& out, const std::string& where) {
    if (!v.is_number()) return Fail(where, "expected a number", v);
    const double d = v.get<double>();
    if (std::fabs(d) > std::numeric_limits<float>::max())
      return Fail(where, Concat("the number ", v.dump(), " is out of range"));
    out = static_cast<float>(d);
    return true;
  }

  // count 0: a single number; otherwise an array of exactly `count` numbers.
  bool ReadFloats(const Json& v, float* out, size_t count, const std::string& where) {
    if (count == 0) return ReadFloat(v, *out, where);
    if (!v.is_array() || v.size() != count) return Fail(where, Concat("expected an array of ", count, " numbers"), v);
    for (size_t i = 0; i < count; ++i)
      if (!ReadFloat(v[i], out[i], Concat(where, "[", i, "]"))) return false;
    return true;
  }

  bool ReadEnum(const Json& v, const EnumInfo& info, int& out, const std::string& where) {
    std::string names;
    for (const auto& [n, value] : info.values) names += (names.empty() ? "" : ", ") + n;
    if (!v.is_string()) return Fail(where, Concat("expected a value of ", info.typeName, " by name (", names, ")"), v);
    const std::optional<int> value = info.ValueOf(v.get<std::string>());
    if (!value)
      return Fail(where, Concat("\"", v.get<std::string>(), "\" is not a value of ", info.typeName, " (", names, ")"));
    out = *value;
    return true;
  }

  bool ReadQuaternion(const Json& v, Quaternion& out, const std::string& where) {
    if (v.is_array() && v.size() == 3) {
      Vector3 euler;
      if (!ReadFloats(v, &euler.x, 3, where)) return false;
      out = Quaternion::Euler(euler);
      return true;
    }
    if (v.is_array() && v.size() == 4) return ReadFloats(v, &out.x, 4, where);
    return Fail(where, "expected Euler angles [x, y, z] or a quaternion [x, y, z, w]", v);
  }

  bool ReadColor(const Json& v, Color& out, const std::string& where) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return Fail(where, "expected [r, g, b] or [r, g, b, a]", v);
    Color c;
    float* channels[] = {&c.r, &c.g, &c.b, &c.a};
    for (size_t i = 0; i < v.size(); ++i)
      if (!ReadFloat(v[i], *channels[i], Concat(where, "[", i, "]"))) return false;
    out = c;
    return true;
  }

  bool ReadCurve(const Json& v, AnimationCurve& out, const std::string& where) {
    if (!v.is_array()) return Fail(where, "expected a list of keys [time, value, inTangent, outTangent]", v);
    AnimationCurve curve;
    for (size_t i = 0; i < v.size(); ++i) {
      const Json& k = v[i];
      const std::string at = Concat(where, "[", i, "]");
      if (!k.is_array() || (k.size() != 2 && k.size() != 4))
        return Fail(at, "expected a key [time, value] or [time, value, inTangent, outTangent]", k);
      Keyframe key;
      float* parts[] = {&key.time, &key.value, &key.inTangent, &key.outTangent};
      for (size_t j = 0; j < k.size(); ++j)
        if (!ReadFloat(k[j], *parts[j], Concat(at, "[", j, "]"))) return false;
      if (!curve.keys.empty() && key.time < curve.keys.back().time) return Fail(at, "keys must be in order of time");
      curve.keys.push_back(key);
    }
    out = std::move(curve);
    return true;
  }

  bool ReadRef(const Json& v, const RefTarget& target, RefBase& out, const std::string& where) {
    if (v.is_null()) {
      out.Reset(nullptr);
      return true;
    }
    std::string described, problem;
    GameObject* go = context_.ResolveReference(v, described, problem);
    if (!go) return Fail(where, problem);
    Object* o = target.findOn(*go);
    if (!o) return Fail(where, Concat(described, " has no ", RefTargetName(target)));
    out.Reset(o);
    return true;
  }

  bool ReadAsset(const Json& v, const TypeDesc& type, void* out, const std::string& where) {
    if (v.is_null()) {
      type.setAsset(out, nullptr);
      return true;
    }
    if (!v.is_string()) return Fail(where, Concat("expected the content path of a ", type.assetType, " or null"), v);
    std::string problem;
    std::shared_ptr<Asset> asset = context_.LoadAsset(type.assetType, v.get<std::string>(), problem);
    if (!asset) return Fail(where, problem);
    if (!type.setAsset(out, asset))
      return Fail(where, Concat("\"", v.get<std::string>(), "\" is not a ", type.assetType));
    return true;
  }

  bool ReadStruct(const Json& v, const StructInfo& info, void* out, const std::string& where) {
    if (!v.is_object()) return Fail(where, Concat("expected an object (", info.typeName, ")"), v);
    for (const auto& [name, value] : v.items()) {
      const FieldDesc* field = nullptr;
      for (const FieldDesc& f : info.fields)
        if (f.name == name) field = &f;
      const std::string at = where.empty() ? name : Concat(where, ".", name);
      if (!field) {
        if (context_.ignoreUnknownMembers()) continue;
        return Fail(at, Concat(info.typeName, " has no such field"));
      }
      if (!Read(value, *field->type, field->access(out), at)) return false;
    }
    return true;
  }

  bool ReadList(const Json& v, const TypeDesc& type, void* out, const std::string& where) {
    if (!v.is_array()) return Fail(where, Concat("expected an array (", type.typeName, ")"), v);
    type.list.resize(out, 0);  // elements start at their defaults
    type.list.resize(out, v.size());
    for (size_t i = 0; i < v.size(); ++i)
      if (!Read(v[i], *type.element, type.list.at(out, i), Concat(where, "[", i, "]"))) return false;
    return true;
  }

  FieldReadContext& context_;
  std::string& error_;
};

Json FloatsToJson(const float* values, size_t count) {
  Json a = Json::array();
  for (size_t i = 0; i < count; ++i) a.push_back(FloatToJson(values[i]));
  return a;
}

}  // namespace

Json FieldWriteContext::DescribeAsset(const Asset& asset) {
  return asset.path().empty() ? Json(nullptr) : Json(asset.path());
}

bool ReadFieldValue(const Json& value, const TypeDesc& type, void* out, FieldReadContext& context,
                    const std::string& fieldName, std::string& error) {
  return Reader(context, error).Read(value, type, out, fieldName);
}

Json WriteFieldValue(const TypeDesc& type, const void* value, FieldWriteContext& context) {
  switch (type.kind) {
    case FieldKind::Int: return *static_cast<const int*>(value);
    case FieldKind::Float: return FloatToJson(*static_cast<const float*>(value));
    case FieldKind::Bool: return *static_cast<const bool*>(value);
    case FieldKind::String: return *static_cast<const std::string*>(value);
    case FieldKind::Enum: {
      const int v = *static_cast<const int*>(value);
      const std::string* name = type.enumInfo->NameOf(v);
      return name ? Json(*name) : Json(v);  // a value without a name cannot be read back; show it as it is
    }
    case FieldKind::Vector2: return FloatsToJson(&static_cast<const Vector2*>(value)->x, 2);
    case FieldKind::Vector3: return FloatsToJson(&static_cast<const Vector3*>(value)->x, 3);
    case FieldKind::Vector4: return FloatsToJson(&static_cast<const Vector4*>(value)->x, 4);
    case FieldKind::Rect: return FloatsToJson(&static_cast<const Rect*>(value)->x, 4);
    case FieldKind::Quaternion: return FloatsToJson(&static_cast<const Quaternion*>(value)->x, 4);
    case FieldKind::Color: return FloatsToJson(&static_cast<const Color*>(value)->r, 4);
    case FieldKind::Curve: {
      Json keys = Json::array();
      for (const Keyframe& k : static_cast<const AnimationCurve*>(value)->keys)
        keys.push_back(FloatsToJson(&k.time, 4));
      return keys;
    }
    case FieldKind::ObjectRef: {
      const Object* o = static_cast<const RefBase*>(value)->GetObject();
      return o ? context.DescribeReference(*o) : Json(nullptr);
    }
    case FieldKind::Asset: {
      const std::shared_ptr<Asset> a = type.getAsset(value);
      return a ? context.DescribeAsset(*a) : Json(nullptr);
    }
    case FieldKind::Struct: {
      Json o = Json::object();
      for (const FieldDesc& f : type.structInfo->fields)
        o[f.name] = WriteFieldValue(*f.type, f.access(const_cast<void*>(value)), context);
      return o;
    }
    case FieldKind::List: {
      Json a = Json::array();
      void* list = const_cast<void*>(value);  // read only; the list ops take one pointer type
      for (size_t i = 0, n = type.list.size(list); i < n; ++i)
        a.push_back(WriteFieldValue(*type.element, type.list.at(list, i), context));
      return a;
    }
  }
  return nullptr;
}

Json FloatToJson(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  *result.ptr = '\0';
  return std::strtod(buffer, nullptr);
}

std::string JsonKindName(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return v.get<bool>() ? "true" : "false";
    case Json::value_t::string: return Concat("the string ", v.dump());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return Concat("the number ", v.dump());
    case Json::value_t::array: return Concat("an array of ", v.size());
    case Json::value_t::object: return "an object";
    default: return "a value of another kind";
  }
}

}  // namespace engine
