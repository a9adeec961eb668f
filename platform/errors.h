#pragma once
// Exceptions raised at the platform's edge.
#include <stdexcept>
#include <string>

namespace tv {

class PlatformError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A file could not be read, written, moved or created.
class FileError : public PlatformError {
public:
  using PlatformError::PlatformError;
};

// Input from outside (a file, a record, a setting) is malformed or out of bounds.
class FormatError : public PlatformError {
public:
  using PlatformError::PlatformError;
};

}  // namespace tv
