#pragma once
// The browser's models: the base every model shares, and the session model.
#include <optional>

#include "platform/service/records.h"

namespace tv::browser {

struct ApplicationModel {
  // The model's panel is to be shown.
  bool Active = false;
  // The last service error to show.
  std::optional<service::ApiError> ApiError;
};

struct ApiModel : ApplicationModel {
  enum class State {
    AUTHORIZED = 0,
    NOT_AUTHORIZED = 1,
    AUTHORIZATION_CODE_REQUESTED = 2,  // a browser login is under way
    REQUEST_POOLED = 3,                // a device login waits for the user
    CONNECTION_FAILED = 4,             // the last login failed
    REQUEST_FAILED = 5,                // the login was refused (only rendered)
  };

  explicit ApiModel(bool isLoggedIn)
      : AuthorizationState(isLoggedIn ? State::AUTHORIZED : State::NOT_AUTHORIZED) {}

  State AuthorizationState;
  std::optional<service::Account> CurrentUser;
  std::optional<service::DeviceAuthorization> DeviceAuthorization;

  bool IsAuthorized() const { return AuthorizationState == State::AUTHORIZED; }
  void ClearUserInfo() {
    CurrentUser.reset();
    AuthorizationState = State::NOT_AUTHORIZED;
  }
};

}  // namespace tv::browser
