// Which Nemo is installed, asked of `nemo --version`.
#pragma once

// Whether the nemo on PATH reads an actions layout (5.8 and later); false
// when there is none, or it names no version ("nemo 6.0.2") within a few
// seconds.
bool NemoReadsActionsLayout();
