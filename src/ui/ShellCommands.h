#pragma once

#include <string_view>

// Steps that several views of the home shell take alike.
namespace velmora::shell {

// Back to Learn select mode after a switch to Gallery: the learn/edit switch goes to its learn
// position and the exhibit help card hides.
void ReturnToLearnWithCardHidden();

// Opens a deployment address in the system browser; an empty address opens nothing.
void OpenDeploymentPage(std::string_view settingKey);

} // namespace velmora::shell
