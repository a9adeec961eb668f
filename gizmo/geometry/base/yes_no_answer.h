#pragma once
// The answer a veto query hands to its subscribers. One No outweighs any
// number of Yes answers.

namespace tv {

class YesNoAnswer {
public:
  void Yes() { _hasYes = true; }
  void No() { _hasNo = true; }
  bool HasYes() const { return _hasYes; }
  bool HasNo() const { return _hasNo; }
  // Somebody said Yes and nobody said No.
  bool HasOnlyYes() const { return _hasYes && !_hasNo; }

private:
  bool _hasYes = false;
  bool _hasNo = false;
};

}  // namespace tv
