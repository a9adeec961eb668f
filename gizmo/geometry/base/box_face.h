#pragma once
// Box faces and the area record of a face.

namespace tv {

// Front is the -Z face. Face scans run in this order; the first best face wins.
enum class BoxFace { Front = 0, Back = 1, Left = 2, Right = 3, Bottom = 4, Top = 5 };

enum class BoxFaceAreaType { Invalid = 0, Quad = 1, Line = 2 };

// A face's area, or the length of a face that has collapsed to a line.
struct BoxFaceAreaDesc {
  BoxFaceAreaType AreaType = BoxFaceAreaType::Invalid;
  float Area = 0.0f;

  BoxFaceAreaDesc() = default;
  BoxFaceAreaDesc(BoxFaceAreaType areaType, float area) : AreaType(areaType), Area(area) {}
  static BoxFaceAreaDesc GetInvalid() { return {BoxFaceAreaType::Invalid, 0.0f}; }
};

}  // namespace tv
