/*
 * Moves values between JSON and C++ fields described at run time by TypeDesc: ReadFieldValue
 * checks a value and writes it through a void pointer, WriteFieldValue builds the JSON form. Both
 * switch on the field kind and recurse into structs, lists, maps, optionals and variants. A Reader
 * holds the caller's context, which resolves references and assets, and the caller's error string;
 * the first failure ends the read and names its place by a path such as "points[2][0]". Accepts
 * and JsonShapeName restate the shapes that the Reader takes, so a new field kind needs a branch
 * in all four switches.
 */
#include "platform/content/field_json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/content/json.h"
#include "platform/core/strings.h"

namespace engine {
namespace {

// Shortest decimal form of a limit, for messages ("100", "0.001", "2147483647").
std::string NumberText(double value) {
  // Whole values go through an integer because to_chars picks the shorter spelling and would write
  // 100000 as "1e+05". The bound of 1e15 keeps the cast within long long.
  if (value == std::trunc(value) && std::fabs(value) < 1e15) return std::to_string(static_cast<long long>(value));
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// An infinite maximum is left out. With limits 0 and 100 the text is "from 0 to 100", or "above 0
// and at most 100" when aboveMin excludes the minimum.
std::string RangeText(const NumberRange& range) {
  if (std::isinf(range.max)) return Concat(range.aboveMin ? "above " : "of at least ", NumberText(range.min));
  return range.aboveMin ? Concat("above ", NumberText(range.min), " and at most ", NumberText(range.max))
                        : Concat("from ", NumberText(range.min), " to ", NumberText(range.max));
}

// Whether a value has the outer shape a type reads (which alternative of a variant it is).
bool Accepts(const TypeDesc& type, const Json& v) {
  const auto arrayOf = [&](size_t a, size_t b) { return v.is_array() && (v.size() == a || v.size() == b); };
  switch (type.kind) {
    // The JSON type decides, not the value: 3 is an integer, 3.0 is a float and is not accepted.
    case FieldKind::Int: return v.is_number_integer();
    case FieldKind::Float:
    case FieldKind::Double: return v.is_number();
    case FieldKind::Bool: return v.is_boolean();
    case FieldKind::String:
    // Any string passes for an enum, so an enum listed before a string in a variant takes misspelt
    // names too, and reading then fails on the name.
    case FieldKind::Enum: return v.is_string();
    case FieldKind::Asset: return v.is_string() || v.is_null();
    case FieldKind::Vector2: return arrayOf(2, 2);
    case FieldKind::Vector3: return arrayOf(3, 3);
    case FieldKind::Vector4:
    case FieldKind::Rect: return arrayOf(4, 4);
    case FieldKind::Quaternion:
    case FieldKind::Color: return arrayOf(3, 4);
    case FieldKind::Curve: return v.is_array();
    case FieldKind::List: return v.is_array() && (!type.fixedCount || v.size() == type.fixedCount);
    case FieldKind::ObjectRef: return v.is_object() || v.is_null();
    // The members are not looked at, so of several object-like alternatives in a variant the first
    // one is chosen.
    case FieldKind::Struct:
    case FieldKind::Map: return v.is_object();
    case FieldKind::Optional: return v.is_null() || Accepts(*type.element, v);
    case FieldKind::Variant:
      for (const TypeDesc* a : type.alternatives)
        if (Accepts(*a, v)) return true;
      return false;
  }
  return false;
}

// The JSON library's empty() is false for "", hence the separate test for strings; for null, []
// and {} it is true.
bool IsEmptyValue(const Json& v) { return (v.is_string() && v.get_ref<const std::string&>().empty()) || v.empty(); }

// Lives for one ReadFieldValue call and refers to the caller's context and error string. Its read
// methods return false after setting the error, and callers pass that false straight up.
class Reader {
 public:
  Reader(FieldReadContext& context, std::string& error) : context_(context), error_(error) {}

  // `range` limits every number inside the value (a field's limits reach into its vectors and lists).
  bool Read(const Json& v, const TypeDesc& type, void* out, const std::string& where, const NumberRange* range = nullptr) {
    switch (type.kind) {
      case FieldKind::Int: return ReadInt(v, *static_cast<int*>(out), where, range);
      case FieldKind::Float: return ReadFloats(v, static_cast<float*>(out), 0, where, range);
      case FieldKind::Double: return ReadDouble(v, *static_cast<double*>(out), where, range);
      case FieldKind::Bool:
        if (!v.is_boolean()) return Fail(where, "expected true or false", v);
        *static_cast<bool*>(out) = v.get<bool>();
        return true;
      case FieldKind::String:
        if (!v.is_string()) return Fail(where, "expected a string", v);
        *static_cast<std::string*>(out) = v.get<std::string>();
        return true;
      // Enum fields are read and written as an int, so their storage must have that size.
      case FieldKind::Enum: return ReadEnum(v, *type.enumInfo, *static_cast<int*>(out), where);
      // The address of x stands for the whole vector: the components must be floats lying one
      // after the other in JSON order. The same holds for Rect and Quaternion.
      case FieldKind::Vector2: return ReadFloats(v, &static_cast<Vector2*>(out)->x, 2, where, range);
      case FieldKind::Vector3: return ReadFloats(v, &static_cast<Vector3*>(out)->x, 3, where, range);
      case FieldKind::Vector4: return ReadFloats(v, &static_cast<Vector4*>(out)->x, 4, where, range);
      case FieldKind::Rect: return ReadFloats(v, &static_cast<Rect*>(out)->x, 4, where, range);
      case FieldKind::Quaternion: return ReadQuaternion(v, *static_cast<Quaternion*>(out), where, range);
      case FieldKind::Color: return ReadColor(v, *static_cast<Color*>(out), where, range);
      case FieldKind::Curve: return ReadCurve(v, *static_cast<AnimationCurve*>(out), where, range);
      case FieldKind::ObjectRef: return ReadRef(v, type.ref, *static_cast<RefBase*>(out), where);
      case FieldKind::Asset: return ReadAsset(v, type, out, where);
      // The range stops here: the fields of a struct follow their own limits.
      case FieldKind::Struct: return ReadStruct(v, *type.structInfo, out, where);
      case FieldKind::List: return ReadList(v, type, out, where, range);
      case FieldKind::Optional:
        if (v.is_null()) {
          type.optional.reset(out);
          return true;
        }
        return Read(v, *type.element, type.optional.emplace(out), where, range);
      case FieldKind::Variant:
        // The first alternative whose shape fits is final, with no second try if its read fails,
        // so order matters: with int before float, 3 becomes an int and 3.5 a float; with float
        // first, both become floats.
        for (size_t i = 0; i < type.alternatives.size(); ++i)
          if (Accepts(*type.alternatives[i], v))
            return Read(v, *type.alternatives[i], type.variant.emplace(out, i), where, range);
        return Fail(where, Concat("expected ", JsonShapeName(type)), v);
      case FieldKind::Map: return ReadMap(v, type, out, where, range);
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
  // Without a range everything passes. For a field "hp" limited to 0..100, the value 150 gives:
  // "hp": expected a whole number from 0 to 100, got 150.
  bool InRange(double value, const Json& v, const NumberRange* range, const char* what, const std::string& where) {
    if (!range || range->Contains(value)) return true;
    return Fail(where, Concat("expected ", what, " ", RangeText(*range), ", got ", v.dump()));
  }

  bool ReadInt(const Json& v, int& out, const std::string& where, const NumberRange* range) {
    if (!v.is_number_integer()) return Fail(where, "expected a whole number", v);
    // Unsigned numbers are compared as uint64_t: 18446744073709551615 read as int64_t would come
    // out as -1 and pass as an int. The cast to int after the test is exact.
    const bool fits = v.is_number_unsigned()
                          ? v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                          : v.get<int64_t>() >= std::numeric_limits<int>::min() &&
                                v.get<int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) return Fail(where, Concat("the number ", v.dump(), " does not fit in an int"));
    const int n = static_cast<int>(v.get<int64_t>());
    if (!InRange(n, v, range, "a whole number", where)) return false;
    out = n;
    return true;
  }

  bool ReadDouble(const Json& v, double& out, const std::string& where, const NumberRange* range) {
    if (!v.is_number()) return Fail(where, "expected a number", v);
    if (!InRange(v.get<double>(), v, range, "a number", where)) return false;
    out = v.get<double>();
    return true;
  }

  bool ReadFloat(const Json& v, float& out, const std::string& where, const NumberRange* range) {
    double d = 0;
    if (!ReadDouble(v, d, where, range)) return false;
    // Checked as a double, because converting a double beyond the float range is undefined: 1e39
    // is refused, where the largest float is about 3.4e38.
    if (std::fabs(d) > std::numeric_limits<float>::max())
      return Fail(where, Concat("the number ", v.dump(), " is out of range"));
    out = static_cast<float>(d);
    return true;
  }

  // count 0: a single number; otherwise an array of exactly `count` numbers.
  bool ReadFloats(const Json& v, float* out, size_t count, const std::string& where, const NumberRange* range) {
    if (count == 0) return ReadFloat(v, *out, where, range);
    if (!v.is_array() || v.size() != count) return Fail(where, Concat("expected an array of ", count, " numbers"), v);
    // Components are stored as they are read, so a failure at [1] leaves the new [0] in the field.
    for (size_t i = 0; i < count; ++i)
      if (!ReadFloat(v[i], out[i], Concat(where, "[", i, "]"), range)) return false;
    return true;
  }

  bool ReadEnum(const Json& v, const EnumInfo& info, int& out, const std::string& where) {
    if (!v.is_string()) return Fail(where, "expected one of " + Join(info.Names(), ", "), v);
    const std::optional<int> value = info.ValueOf(v.get<std::string>());
    if (!value) return Fail(where, NotOneOf(v.get<std::string>(), info.Names()));
    out = *value;
    return true;
  }

  // The length selects the form: three numbers are Euler angles and are converted, four are the
  // components x, y, z, w and are stored as given, without normalizing. A range applies to the
  // numbers as written, so to angles in one form and to components in the other.
  bool ReadQuaternion(const Json& v, Quaternion& out, const std::string& where, const NumberRange* range) {
    if (v.is_array() && v.size() == 3) {
      Vector3 euler;
      if (!ReadFloats(v, &euler.x, 3, where, range)) return false;
      out = Quaternion::Euler(euler);
      return true;
    }
    if (v.is_array() && v.size() == 4) return ReadFloats(v, &out.x, 4, where, range);
    return Fail(where, "expected Euler angles [x, y, z] or a quaternion [x, y, z, w]", v);
  }

  bool ReadColor(const Json& v, Color& out, const std::string& where, const NumberRange* range) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return Fail(where, "expected [r, g, b] or [r, g, b, a]", v);
    // Filled on the side, so a bad channel leaves the field untouched; with three numbers alpha
    // keeps the default of Color.
    Color c;
    float* channels[] = {&c.r, &c.g, &c.b, &c.a};
    for (size_t i = 0; i < v.size(); ++i)
      if (!ReadFloat(v[i], *channels[i], Concat(where, "[", i, "]"), range)) return false;
    out = c;
    return true;
  }

  bool ReadCurve(const Json& v, AnimationCurve& out, const std::string& where, const NumberRange* range) {
    if (!v.is_array()) return Fail(where, "expected a list of keys [time, value, inTangent, outTangent]", v);
    AnimationCurve curve;
    for (size_t i = 0; i < v.size(); ++i) {
      const Json& k = v[i];
      const std::string at = Concat(where, "[", i, "]");
      if (!k.is_array() || (k.size() != 2 && k.size() != 4))
        return Fail(at, "expected a key [time, value] or [time, value, inTangent, outTangent]", k);
      Keyframe key;
      // A key of two numbers leaves the tangents at Keyframe's defaults. A field's range applies
      // to all the numbers of a key, the time included.
      float* parts[] = {&key.time, &key.value, &key.inTangent, &key.outTangent};
      for (size_t j = 0; j < k.size(); ++j)
        if (!ReadFloat(k[j], *parts[j], Concat(at, "[", j, "]"), range)) return false;
      // Keys at times 0, 1, 1 pass; keys at 0, 2, 1 fail at [2]. Nothing is sorted.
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
    // Two steps: the context finds the game object the JSON points at, then findOn picks from it
    // the object that the field wants. Either step can fail, and the field is changed only when
    // both succeed.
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
    // setAsset has the last word on the type: it returns false when the loaded asset is not the
    // kind the field holds.
    if (!type.setAsset(out, asset))
      return Fail(where, Concat("\"", v.get<std::string>(), "\" is not a ", type.assetType));
    return true;
  }

  bool ReadStruct(const Json& v, const StructInfo& info, void* out, const std::string& where) {
    if (!v.is_object()) return Fail(where, Concat("expected an object (", info.typeName, ")"), v);
    // Marks which fields the JSON supplied, index for index with info.fields; the checks for
    // required fields and for exactlyOneOf work on it.
    std::vector<bool> given(info.fields.size());
    const auto pathOf = [&](const std::string& name) { return where.empty() ? name : Concat(where, ".", name); };
    for (const auto& [name, value] : v.items()) {
      const std::string at = pathOf(name);
      // Asked before the field lookup, so a skipped member need not be a field of the struct.
      if (context_.SkipsMember(at)) continue;
      const FieldDesc* field = nullptr;
      for (size_t i = 0; i < info.fields.size() && !field; ++i)
        if (info.fields[i].name == name) {
          field = &info.fields[i];
          given[i] = !(value.is_null() && field->type->kind == FieldKind::Optional);  // null: not given
        }
      if (!field) {
        if (context_.ignoreUnknownMembers()) continue;
        return Fail(at, Concat(info.typeName, " has no such field"));
      }
      const FieldLimits& limits = field->limits;
      if (!Read(value, *field->type, field->access(out), at, limits.range ? &*limits.range : nullptr)) return false;
      // Tested after the read, so a value of the wrong type is reported as that rather than as
      // empty. The field has been written by then.
      if (limits.nonEmpty && IsEmptyValue(value))
        return Fail(at, Concat("expected a non-empty ", value.is_string() ? "string" : value.is_array() ? "array" : "object"),
                    value);
    }
    // Runs over the description, not the JSON, so the first missing field in the order of
    // info.fields is the one reported.
    for (size_t i = 0; i < info.fields.size(); ++i)
      if (info.fields[i].limits.required && !given[i]) return Fail(pathOf(info.fields[i].name), "missing");
    return info.exactlyOneOf.empty() || ExactlyOne(info, given, where);
  }

  bool ExactlyOne(const StructInfo& info, const std::vector<bool>& given, const std::string& where) {
    // For the names a, b, c with a and c given, present becomes "a and c", and the " and " in it
    // is the sign that there was more than one.
    std::string names, present;
    for (const std::string& name : info.exactlyOneOf) {
      names += (names.empty() ? "" : ", ") + name;
      for (size_t i = 0; i < info.fields.size(); ++i)
        if (given[i] && info.fields[i].name == name) present += (present.empty() ? "" : " and ") + name;
    }
    if (present.empty()) return Fail(where, "expected one of " + names);
    if (present.find(" and ") != std::string::npos)
      return Fail(where, Concat("expected only one of ", names, ", got ", present));
    return true;
  }

  bool ReadList(const Json& v, const TypeDesc& type, void* out, const std::string& where, const NumberRange* range) {
    if (!Accepts(type, v)) return Fail(where, Concat("expected ", JsonShapeName(type)), v);
    // Shrinking to nothing first drops the old elements; resizing alone would keep their values
    // where the JSON omits a struct member.
    type.list.resize(out, 0);  // elements start at their defaults
    type.list.resize(out, v.size());
    for (size_t i = 0; i < v.size(); ++i)
      if (!Read(v[i], *type.element, type.list.at(out, i), Concat(where, "[", i, "]"), range)) return false;
    return true;
  }

  bool ReadMap(const Json& v, const TypeDesc& type, void* out, const std::string& where, const NumberRange* range) {
    if (!v.is_object()) return Fail(where, "expected an object", v);
    // The map is emptied first, so entries from before do not survive. append returns the slot for
    // the new entry, which is filled before the next append.
    type.map.clear(out);
    for (const auto& [name, value] : v.items())
      if (!Read(value, *type.element, type.map.append(out, name), where.empty() ? name : Concat(where, ".", name), range))
        return false;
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

// Wording that completes "expected ..." in the messages of ReadList and the variant case; it has
// to agree with what Accepts takes.
std::string JsonShapeName(const TypeDesc& type) {
  switch (type.kind) {
    case FieldKind::Int: return "a whole number";
    case FieldKind::Float:
    case FieldKind::Double: return "a number";
    case FieldKind::Bool: return "true or false";
    case FieldKind::String: return "a string";
    case FieldKind::Enum: return "one of " + Join(type.enumInfo->Names(), ", ");
    case FieldKind::Vector2: return "an array of 2 numbers";
    case FieldKind::Vector3: return "an array of 3 numbers";
    case FieldKind::Vector4:
    case FieldKind::Rect: return "an array of 4 numbers";
    case FieldKind::Quaternion: return "Euler angles [x, y, z] or a quaternion [x, y, z, w]";
    case FieldKind::Color: return "[r, g, b] or [r, g, b, a]";
    case FieldKind::Curve: return "a list of keys";
    case FieldKind::ObjectRef: return "a reference";
    case FieldKind::Asset: return Concat("the content path of a ", type.assetType);
    case FieldKind::Struct: return Concat("an object (", type.typeName, ")");
    case FieldKind::List: {
      const FieldKind e = type.element->kind;
      const bool numbers = e == FieldKind::Int || e == FieldKind::Float || e == FieldKind::Double;
      if (type.fixedCount && (numbers || e == FieldKind::String))
        return Concat("an array of ", type.fixedCount, numbers ? " numbers" : " strings");
      return type.fixedCount ? Concat("an array of ", type.fixedCount, " (", type.typeName, ")")
                             : Concat("an array (", type.typeName, ")");
    }
    case FieldKind::Optional: return JsonShapeName(*type.element);
    case FieldKind::Variant: {
      std::vector<std::string> shapes;
      for (const TypeDesc* a : type.alternatives) shapes.push_back(JsonShapeName(*a));
      return Join(shapes, " or ");
    }
    case FieldKind::Map: return "an object";
  }
  return type.typeName;
}

// An asset with no path cannot be named in JSON and is written as null, which reads back as no
// asset.
Json FieldWriteContext::DescribeAsset(const Asset& asset) {
  return asset.path().empty() ? Json(nullptr) : Json(asset.path());
}

// fieldName starts the path in messages; when it is empty, struct members appear without a leading
// dot. After a failure the output may be partly written, since structs and lists are filled in
// place.
bool ReadFieldValue(const Json& value, const TypeDesc& type, void* out, FieldReadContext& context,
                    const std::string& fieldName, std::string& error) {
  return Reader(context, error).Read(value, type, out, fieldName);
}

Json WriteFieldValue(const TypeDesc& type, const void* value, FieldWriteContext& context) {
  switch (type.kind) {
    case FieldKind::Int: return *static_cast<const int*>(value);
    case FieldKind::Float: return FloatToJson(*static_cast<const float*>(value));
    case FieldKind::Double: return *static_cast<const double*>(value);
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
    // Written as four components and not as Euler angles, so reading takes them back without a
    // conversion.
    case FieldKind::Quaternion: return FloatsToJson(&static_cast<const Quaternion*>(value)->x, 4);
    case FieldKind::Color: return FloatsToJson(&static_cast<const Color*>(value)->r, 4);
    case FieldKind::Curve: {
      // Relies on Keyframe holding time, value, inTangent and outTangent as consecutive floats,
      // the order in which ReadCurve takes them.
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
    case FieldKind::Optional:
      return type.optional.has(value) ? WriteFieldValue(*type.element, type.optional.value(value), context) : Json(nullptr);
    case FieldKind::Variant:
      // Which alternative it was is not recorded; reading chooses again by shape, in the order of
      // the list.
      return WriteFieldValue(*type.alternatives[type.variant.index(value)], type.variant.value(value), context);
    case FieldKind::Map: {
      Json o = Json::object();
      for (size_t i = 0, n = type.map.size(value); i < n; ++i)
        o[type.map.nameAt(value, i)] = WriteFieldValue(*type.element, type.map.valueAt(value, i), context);
      return o;
    }
  }
  return nullptr;
}

// Goes through the shortest decimal text that gives the same float. For 0.1f that is "0.1", so the
// JSON shows 0.1, whereas a direct conversion to double would show 0.10000000149011612.
Json FloatToJson(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  *result.ptr = '\0';
  return std::strtod(buffer, nullptr);
}

std::string JsonKindName(const Json& v) {
  // Values are quoted as found, up to a length that keeps a message on one line.
  constexpr size_t kShown = 60;
  // Invalid UTF-8 is replaced, because dump() would otherwise throw while an error message is
  // being made.
  const std::string text = v.dump(-1, ' ', false, Json::error_handler_t::replace);
  const std::string shown = text.size() <= kShown ? text : text.substr(0, kShown) + "...";
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return text;
    case Json::value_t::string: return "the string " + shown;
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "the number " + text;
    case Json::value_t::array: return text.size() <= kShown ? text : Concat("an array of ", v.size());
    case Json::value_t::object: return text.size() <= kShown ? text : Concat("an object of ", v.size(), " members");
    default: return "a value of another kind";
  }
}

}  // namespace engine
