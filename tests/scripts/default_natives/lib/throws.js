var beforeThrow = true;
throw new Error("thrown by lib");
