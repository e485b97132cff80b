// Random bytes from the kernel, for salts and cipher headers.
#pragma once

#include <cstddef>

namespace zipformat {

// Fills the buffer; throws JobError when the kernel gives none.
void FillRandom(void* buffer, std::size_t size);

}  // namespace zipformat
