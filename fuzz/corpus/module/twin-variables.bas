Attribute VB_Name = "Fuzz"
Private X As Long
Public X As Long
