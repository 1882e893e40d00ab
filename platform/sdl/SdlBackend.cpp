// The window back-end (placeholder until it is written).
