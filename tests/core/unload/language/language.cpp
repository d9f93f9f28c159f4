// A library of resources only: the runtime's entry point is all the code that it needs.
