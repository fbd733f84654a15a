// SPDX-License-Identifier: MIT
// The marked block as every block command checks it.
#pragma once

namespace celunova {

class Messages;
class Sheet;

// True when both corners are marked; the block is then put in order.
// Otherwise "Bloco inválido" is written at the cursor and said.
bool blockIsValid(Sheet& sheet, Messages& messages);
// True when no cell lies inside the (ordered) block.
bool blockIsEmpty(const Sheet& sheet);

}  // namespace celunova
